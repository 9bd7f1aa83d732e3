// 3D text: a text placed in the world (the added-time number, titles),
// drawn by the MeshRenderer on the same object, which gives it its sorting
// layer and order. One rendered pixel of the text is characterSize / 10
// world units, or more where the camera shows the world so small that the
// lettering would be drawn under kMinimumTextPixels high.
#pragma once

#include <string>

#include "engine/render/font_library.h"
#include "engine/render/renderer.h"
#include "engine/render/text_alignment.h"

namespace engine {

class TextMesh : public Component {
  ENGINE_REFLECTED
 public:
  std::string text;
  std::string font = FontLibrary::kDefaultFont;
  int fontSize = 48;
  float characterSize = 0.1f;
  Color color = Color::White();
  TextAnchor anchor = TextAnchor::MiddleCenter;

  RenderedText& rendered() { return rendered_; }

 private:
  RenderedText rendered_;
};

class MeshRenderer : public Renderer {
  ENGINE_REFLECTED
 public:
  void Draw(WorldDrawContext& context) override;
};

}  // namespace engine
