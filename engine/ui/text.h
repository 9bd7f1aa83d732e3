// A UI text (SDL2_ttf): font, size in canvas units, colour and alignment
// inside its rectangle; lines wrap at the rectangle's width. The text is
// rasterised only when its text, font or pixel size changes; colour and
// alpha changes cost nothing.
#pragma once

#include <string>

#include "engine/render/font_library.h"
#include "engine/ui/graphic.h"
#include "engine/ui/immediate_gui.h"

namespace engine {

class Text : public Graphic {
  ENGINE_REFLECTED
 public:
  std::string text;
  std::string font = FontLibrary::kDefaultFont;
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;

  /// Rasterisations so far.
  int renderCount() const { return rendered_.renderCount(); }
  void DrawGraphic(UiDrawContext& context) override;

 private:
  RenderedText rendered_;
};

}  // namespace engine
