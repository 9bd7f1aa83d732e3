#include "engine/render/geometry_batch.h"

#include <cmath>

#include "engine/render/texture_shrink.h"

namespace engine {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(Clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

/// How much smaller than the texture an upload may be for this quad, from
/// its texels per screen pixel along each edge.
int DrawnShrink(const Texture& texture, const Quad& corners, Rect uv) {
  const float across = (corners[1] - corners[0]).Length(), down = (corners[3] - corners[0]).Length();
  return ShrinkFactor(std::abs(uv.width) * static_cast<float>(texture.width()) / across,
                      std::abs(uv.height) * static_cast<float>(texture.height()) / down);
}

}  // namespace

GeometryBatch::GeometryBatch(SDL_Renderer* renderer, SdlTextures& textures) : renderer_(renderer), textures_(textures) {
  textures_.SetBeforeChange([this](SDL_Texture* texture) {
    if (texture == current_) Flush();
  });
}

GeometryBatch::~GeometryBatch() { textures_.SetBeforeChange(nullptr); }

void GeometryBatch::Draw(const Texture& texture, const Quad& corners, Rect uv, Color color) {
  // A one-pixel texture made in code (the UI's plain white) is one colour:
  // its quads are drawn untextured, which the software renderer fills as
  // rectangles instead of stretching the pixel through a scratch picture.
  const bool solid = texture.width() == 1 && texture.height() == 1 && texture.madeInCode();
  if (solid) color = color * Texture::Unpack(texture.pixels()[0]);
  SDL_Texture* sdl = solid ? nullptr : textures_.Get(texture, DrawnShrink(texture, corners, uv));
  if ((!solid && !sdl) || color.a <= 0) return;
  const SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  // An opaque picture drawn at full alpha covers what is under it: copying
  // it is the same picture as blending it, and far cheaper in software.
  const SDL_BlendMode blend = texture.opaque() && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (!queued_ || sdl != current_ || blend != blend_) {
    Flush();
    current_ = sdl;
    blend_ = blend;
    queued_ = true;
  }
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  const int base = static_cast<int>(vertices_.size());
  vertices_.push_back({{corners[0].x, corners[0].y}, c, {u0, v0}});
  vertices_.push_back({{corners[1].x, corners[1].y}, c, {u1, v0}});
  vertices_.push_back({{corners[2].x, corners[2].y}, c, {u1, v1}});
  vertices_.push_back({{corners[3].x, corners[3].y}, c, {u0, v1}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void GeometryBatch::Flush() {
  if (!vertices_.empty() && queued_) {
    if (current_) SDL_SetTextureBlendMode(current_, blend_);
    SDL_RenderGeometry(renderer_, current_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
  current_ = nullptr;
  queued_ = false;
}

}  // namespace engine
