/*
 * Makes sprites whose rectangle lies within their texture, and converts that rectangle to texture
 * coordinates for drawing. Whole goes through Create, so both follow the same rules for clamping,
 * naming and scale.
 */
#include "engine/render/sprite.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                       std::string name) {
  auto sprite = std::make_shared<Sprite>();
  if (texture) {
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // The position is clamped before the size, which may only use the room left: on a texture 100
    // wide, x 80 and width 50 give width 20.
    rect.x = Clamp(rect.x, 0.0f, w);
    rect.y = Clamp(rect.y, 0.0f, h);
    rect.width = Clamp(rect.width, 0.0f, w - rect.x);
    rect.height = Clamp(rect.height, 0.0f, h - rect.y);
    if (name.empty()) name = texture->name();
  }
  sprite->texture = std::move(texture);
  sprite->rect = rect;
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
  sprite->name = std::move(name);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, float pixelsPerUnit, std::string name) {
  // Reads the size before the texture is moved away below.
  const Rect rect{0, 0, texture ? static_cast<float>(texture->width()) : 0,
                  texture ? static_cast<float>(texture->height()) : 0};
  return Create(std::move(texture), rect, {0.5f, 0.5f}, pixelsPerUnit, std::move(name));
}

Rect Sprite::uv() const {
  if (!texture) return {};
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace engine
