// The immediate-mode GUI pass: behaviours draw labels from OnGui, after the
// canvases. The renderer provides the drawing as a scene service; without one
// (headless without screenshots) labels are dropped.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct GuiStyle {
  int fontSize = 16;
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
};

class ImmediateGui {
 public:
  virtual ~ImmediateGui() = default;
  /// A text in a rectangle given in pixels from the top-left of the screen.
  virtual void Label(Rect pixels, std::string_view text, const GuiStyle& style) = 0;
};

/// Draws through the scene's ImmediateGui service, if there is one.
void GuiLabel(Rect pixels, std::string_view text, const GuiStyle& style);

}  // namespace engine
