/*
 * Draws a sprite as one quad, placed so that its pivot falls on the object's origin.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/scene/transform.h"

namespace engine {

const TypeInfo& SpriteRenderer::Type() {
  static const TypeInfo info = TypeInfo::Describe<SpriteRenderer>("engine.SpriteRenderer")
                                   .Base(Renderer::Type());
  return info;
}

// Uses the sprite and its texture unchecked, so IsVisible must hold before the call.
void SpriteRenderer::Draw(WorldDrawContext& context) {
  const Vec2 size = sprite->size();
  // A 2 by 1 sprite with pivot (0.5, 0) spans x -1 to 1 and y 0 to 1.
  const float left = -sprite->pivot.x * size.x, bottom = -sprite->pivot.y * size.y;
  const Affine2D m = context.view * transform().LocalToWorld();
  context.sink.Draw(*sprite->texture, MapRect(m, left, bottom, left + size.x, bottom + size.y), sprite->uv(), color);
}

}  // namespace engine
