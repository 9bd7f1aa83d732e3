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
  // Only a window's frames are drawn against the clock: offscreen ones
  // (screenshots) keep SDL's own drawing of every quad.
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
      SDL_RenderGetWindow(renderer_))
    copies_ = std::make_unique<ScaledCopies>(renderer_);
  textures_.SetBeforeChange([this](SDL_Texture* texture) {
    // Queued quads may show the texture or one of its copies.
    if (texture == current_ || (copies_ && copies_->HasCopiesOf(texture))) Flush();
    if (copies_) copies_->Forget(texture);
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
  SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  // An opaque picture drawn at full alpha covers what is under it: copying
  // it is the same picture as blending it, and far cheaper in software.
  const SDL_BlendMode blend = texture.opaque() && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (copies_ && sdl && !texture.opaque() && DrawTurned(texture, sdl, corners, uv, c)) return;
  Quad placed = corners;
  const bool copied = copies_ && sdl && UseCopy(texture, sdl, placed, uv, c);
  // An opaque copy over the whole frame (a background) hides the clear.
  if (clear_ && copied && blend == SDL_BLENDMODE_NONE && placed[0].x <= 0 && placed[0].y <= 0 &&
      placed[2].x >= static_cast<float>(clearWidth_) && placed[2].y >= static_cast<float>(clearHeight_))
    clear_.reset();
  if (!queued_ || sdl != current_ || blend != blend_) {
    Flush();
    current_ = sdl;
    blend_ = blend;
    queued_ = true;
  }
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  const int base = static_cast<int>(vertices_.size());
  vertices_.push_back({{placed[0].x, placed[0].y}, c, {u0, v0}});
  vertices_.push_back({{placed[1].x, placed[1].y}, c, {u1, v0}});
  vertices_.push_back({{placed[2].x, placed[2].y}, c, {u1, v1}});
  vertices_.push_back({{placed[3].x, placed[3].y}, c, {u0, v1}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

bool GeometryBatch::UseCopy(const Texture& texture, SDL_Texture*& sdl, Quad& corners, Rect& uv, SDL_Color& tint) {
  const auto p = ScaledCopies::Place(corners, uv, texture.width(), texture.height(), tint);
  if (!p) return false;
  const ScaledCopies::Copy copy = copies_->Get(sdl, p->area, p->screen.w, p->screen.h, tint);
  if (!copy.texture) return false;
  const float x0 = static_cast<float>(p->screen.x), y0 = static_cast<float>(p->screen.y);
  const float x1 = x0 + static_cast<float>(p->screen.w), y1 = y0 + static_cast<float>(p->screen.h);
  sdl = copy.texture;
  corners = {Vec2{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  uv = {0, 0, 1, 1};
  if (copy.tinted) tint = {255, 255, 255, 255};
  return true;
}

bool GeometryBatch::DrawTurned(const Texture& texture, SDL_Texture* sdl, const Quad& corners, Rect uv, SDL_Color tint) {
  const auto p = ScaledCopies::PlaceTurned(corners, uv, texture.width(), texture.height());
  if (!p) return false;
  const ScaledCopies::Copy copy =
      copies_->Get(sdl, p->area, static_cast<int>(p->screen.w), static_cast<int>(p->screen.h), tint);
  if (!copy.texture) return false;
  Flush();
  SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
  if (copy.tinted) tint = {255, 255, 255, 255};
  SDL_SetTextureColorMod(copy.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(copy.texture, tint.a);
  SDL_RenderCopyExF(renderer_, copy.texture, nullptr, &p->screen, p->degrees, nullptr, p->flip);
  ++drawCalls_;
  return true;
}

void GeometryBatch::Clear(SDL_Color color) {
  clear_ = color;
  // Software drawing waits for the first quad: a background may hide it.
  if (copies_) {
    SDL_GetRendererOutputSize(renderer_, &clearWidth_, &clearHeight_);
    return;
  }
  Flush();
}

void GeometryBatch::Flush() {
  if (clear_) {
    SDL_SetRenderDrawColor(renderer_, clear_->r, clear_->g, clear_->b, clear_->a);
    SDL_RenderClear(renderer_);
    clear_.reset();
  }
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

void GeometryBatch::ClipTo(std::optional<Rect> pixels) {
  Flush();
  if (!pixels) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const int left = static_cast<int>(std::floor(pixels->x)), top = static_cast<int>(std::floor(pixels->y));
  const SDL_Rect clip{left, top, static_cast<int>(std::ceil(pixels->x + pixels->width)) - left,
                      static_cast<int>(std::ceil(pixels->y + pixels->height)) - top};
  SDL_RenderSetClipRect(renderer_, &clip);
}

void GeometryBatch::EndFrame() {
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (copies_) copies_->EndFrame();
}

}  // namespace engine
