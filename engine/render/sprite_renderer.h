// Draws a sprite at its object's transform, tinted by a colour (alpha
// included). A negative x or y scale flips the sprite; both negative turn
// it by half a turn.
#pragma once

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
  ENGINE_REFLECTED
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();

  /// The sprite's size in world units at scale 1 (zero without a sprite).
  Vec2 spriteSize() const { return sprite ? sprite->size() : Vec2{}; }
  bool IsVisible() const override { return Renderer::IsVisible() && sprite && sprite->texture && color.a > 0; }
  void Draw(WorldDrawContext& context) override;
};

}  // namespace engine
