// A UI image: a sprite stretched over its rectangle (or fitted inside it
// with its proportions kept), tinted by the graphic's colour. Without a
// sprite it draws its main texture whole, or else a plain rectangle.
#pragma once

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

/// The image's material: only the main texture is used.
struct Material {
  std::shared_ptr<Texture> mainTexture;
};

class Image : public Graphic {
  ENGINE_REFLECTED
 public:
  std::shared_ptr<Sprite> sprite;
  bool preserveAspect = false;
  Material material;

  void DrawGraphic(UiDrawContext& context) override;
};

}  // namespace engine
