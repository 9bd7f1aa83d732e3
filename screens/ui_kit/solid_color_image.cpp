/*
 * Makes a new one-pixel texture on each call and shares it between the image's material and its
 * sprite, replacing what both held.
 */
#include "screens/ui_kit/solid_color_image.h"

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"

namespace Kivo::UI {

void FillWithSolidColor(engine::Image& image, engine::Color color) {
  auto texture = engine::Texture::Create(1, 1);
  texture->SetPixel(0, 0, color);
  texture->Apply();
  image.material.mainTexture = texture;
  image.sprite = engine::Sprite::Whole(texture, 1);
}

}  // namespace Kivo::UI
