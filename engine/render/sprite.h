// A sprite: a rectangle of a texture (in pixels from the texture's top-left),
// a pivot (0..1 from the rectangle's lower-left corner) and a scale in pixels
// per world unit. Sprites are shared; holding one holds its texture.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  std::string name;

  /// A sprite of `rect` (clamped to the texture); a pixels-per-unit of 0 or
  /// less is taken as 1.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                        float pixelsPerUnit = 100, std::string name = {});
  /// The whole texture, pivot at the centre.
  static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100,
                                       std::string name = {});

  /// The size in world units at scale 1.
  Vec2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
  /// Texture coordinates (0..1, from the top-left) of the rectangle.
  Rect uv() const;
};

}  // namespace engine
