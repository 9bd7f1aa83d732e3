/*
 * Works out whether a quad can be drawn as a rectangle copy, and keeps the scaled textures for it.
 * Place and PlaceTurned are pure geometry and yield the area and size that Get takes. Get looks up
 * through Find, which records the ask in entries_ and calls Make once asks repeat. EndFrame
 * advances frame_, the clock for both repeats and expiry, so it belongs once at the end of each
 * frame. Keys hold the source's bare pointer, so Forget must run before a source is rewritten or
 * freed.
 */
#include "engine/render/scaled_copies.h"

#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

Uint32 Packed(SDL_Color c) {
  return static_cast<Uint32>(c.r) << 24 | static_cast<Uint32>(c.g) << 16 | static_cast<Uint32>(c.b) << 8 | c.a;
}

/// The pixels of a `width` x `height` picture that `uv` covers (truncated
/// as SDL turns a quad into a copy of a rectangle), when it is not empty.
std::optional<SDL_Rect> Area(Rect uv, int width, int height) {
  const float u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  if (uv.width <= 0 || uv.height <= 0 || uv.x < 0 || uv.y < 0 || u1 > 1 || v1 > 1) return std::nullopt;
  SDL_Rect area;
  // Both edges are truncated and then subtracted, so neighbouring parts meet without gap or
  // overlap: in a picture 5 wide, uv 0..0.5 covers pixels 0 and 1 (w = 2), and 0.5..1 starts at 2
  // with w = 3.
  area.x = static_cast<int>(uv.x * static_cast<float>(width));
  area.y = static_cast<int>(uv.y * static_cast<float>(height));
  area.w = static_cast<int>(u1 * static_cast<float>(width)) - area.x;
  area.h = static_cast<int>(v1 * static_cast<float>(height)) - area.y;
  if (area.w <= 0 || area.h <= 0) return std::nullopt;
  return area;
}

/// Whether the quad is a rectangle with its picture's top-left at the top-left.
bool Upright(const Quad& corners) {
  // The comparisons are exact, so even a tiny turn fails. The strict order of the two corners
  // rejects mirrored and empty quads.
  const Vec2 topLeft = corners[0], bottomRight = corners[2];
  return corners[1].y == topLeft.y && corners[3].x == topLeft.x && corners[1].x == bottomRight.x &&
         corners[3].y == bottomRight.y && topLeft.x < bottomRight.x && topLeft.y < bottomRight.y;
}

}  // namespace

std::optional<ScaledCopies::Placement> ScaledCopies::Place(const Quad& corners, Rect uv, int width, int height,
                                                           SDL_Color tint) {
  const Vec2 topLeft = corners[0], bottomRight = corners[2];
  const auto area = Area(uv, width, height);
  if (!Upright(corners) || !area) return std::nullopt;
  Placement p;
  p.area = *area;
  p.screen.x = static_cast<int>(topLeft.x);
  p.screen.y = static_cast<int>(topLeft.y);
  // The size is the truncated difference, not the difference of truncated edges: from 10.6 to
  // 20.4, x is 10 and w is 9, not 10.
  p.screen.w = static_cast<int>(bottomRight.x - topLeft.x);
  p.screen.h = static_cast<int>(bottomRight.y - topLeft.y);
  if (p.screen.w <= 0 || p.screen.h <= 0) return std::nullopt;
  if (p.area.w == p.screen.w && p.area.h == p.screen.h && Packed(tint) == 0xffffffff) return std::nullopt;
  return p;
}

std::optional<ScaledCopies::Turned> ScaledCopies::PlaceTurned(const Quad& corners, Rect uv, int width, int height) {
  const Vec2 across = corners[1] - corners[0], down = corners[3] - corners[0];
  const float w = across.Length(), h = down.Length();
  const auto area = Area(uv, width, height);
  if (Upright(corners) || !area || std::lround(w) < 1 || std::lround(h) < 1) return std::nullopt;
  const float cross = across.x * down.y - across.y * down.x;  // > 0 unless mirrored (y grows down)
  const float dot = across.x * down.x + across.y * down.y;
  // Divided by w * h the dot product is the cosine of the corner's angle, so a quad may be about
  // 0.06 degrees off square before it counts as skewed.
  if (std::abs(dot) > 1e-3f * w * h) return std::nullopt;
  Turned t;
  t.area = *area;
  const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  const float sw = static_cast<float>(std::lround(w)), sh = static_cast<float>(std::lround(h));
  // Rounding the size keeps the centre: a width of 10.4 around x = 50 becomes 10, starting at 45.
  t.screen = {centre.x - sw / 2, centre.y - sh / 2, sw, sh};
  // The top edge gives the angle. A quad mirrored left to right has across = (-10, 0) and down =
  // (0, 10): the angle is 180 and cross is -100, and a vertical flip turned by 180 degrees is that
  // mirror image.
  t.degrees = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979323846;
  // A mirrored quad is its picture flipped top to bottom, then turned.
  t.flip = cross < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  return t;
}

size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>{}(k.source);
  for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ static_cast<size_t>(v);
  return h * 1000003u ^ k.tint;
}

ScaledCopies::~ScaledCopies() {
  // The renderer must still exist here, since destroying an SDL renderer frees its textures.
  for (auto& [key, entry] : entries_) Free(entry.copy);
}

ScaledCopies::Copy ScaledCopies::Get(SDL_Texture* source, const SDL_Rect& area, int width, int height,
                                     SDL_Color tint) {
  // In a fade each tint is a new key and gets no copy, but the second lookup asks for the same
  // untinted key every frame, so that copy does get made. A steady tint gets its own copy on the
  // second ask.
  if (SDL_Texture* tinted = Find(source, area, width, height, tint)) return {tinted, true};
  constexpr SDL_Color kUntinted{255, 255, 255, 255};
  // Looking up the same white key again would count as a repeated ask and make the copy at once.
  if (Packed(tint) == Packed(kUntinted)) return {};
  return {Find(source, area, width, height, kUntinted), false};
}

SDL_Texture* ScaledCopies::Find(SDL_Texture* source, const SDL_Rect& area, int width, int height, SDL_Color tint) {
  const Key key{source, area.x, area.y, area.w, area.h, width, height, Packed(tint)};
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    entries_.emplace(key, Entry{nullptr, frame_});
    return nullptr;
  }
  Entry& entry = found->second;
  // An entry last used in frame 7 passes in frames 7 and 8, not in 9.
  const bool askedJustBefore = entry.lastUsed + 1 >= frame_;
  entry.lastUsed = frame_;
  // A failed entry is not retried while it stays in the table. Running over the budget does not
  // mark it failed, so the copy can still be made once others are freed.
  if (!entry.copy && !entry.failed && askedJustBefore &&
      bytes_ + static_cast<std::ptrdiff_t>(width) * height * 4 <= kBudgetBytes) {
    entry.copy = Make(source, area, width, height, tint);
    entry.failed = !entry.copy;
  }
  return entry.copy;
}

SDL_Texture* ScaledCopies::Make(SDL_Texture* source, const SDL_Rect& area, int width, int height, SDL_Color tint) {
  Uint32 format = 0;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  if (SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  // A picture without alpha (an opaque one) drawn faded needs alpha in its copy.
  if (tint.a < 255 && !SDL_ISPIXELFORMAT_ALPHA(format)) format = SDL_PIXELFORMAT_ARGB8888;
  auto fail = [](SDL_Texture* made) -> SDL_Texture* {
    Log::Warning(std::string("Cannot make a scaled copy of a picture (it is drawn scaled): ") + SDL_GetError());
    if (made) SDL_DestroyTexture(made);
    return nullptr;
  };
  SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!copy) return fail(nullptr);
  // The source's pixels, alpha included, scaled and tinted as SDL draws it
  // so (scaled first, then tinted); the source's draw state is put back.
  SDL_GetTextureBlendMode(source, &blend);
  SDL_GetTextureColorMod(source, &r, &g, &b);
  SDL_GetTextureAlphaMod(source, &a);
  // Without blending the source's alpha is written into the copy as it is, rather than mixed with
  // what the new texture holds.
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(source, tint.a);
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  const bool made = SDL_SetRenderTarget(renderer_, copy) == 0 && SDL_RenderCopy(renderer_, source, &area, nullptr) == 0;
  // Put back on failure too, or later drawing would land in the copy.
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetTextureBlendMode(source, blend);
  SDL_SetTextureColorMod(source, r, g, b);
  SDL_SetTextureAlphaMod(source, a);
  if (!made) return fail(copy);
  const std::ptrdiff_t bytes = static_cast<std::ptrdiff_t>(width) * height * 4;
  bytes_ += bytes;
  ++copies_;
  Texture::CountUploadedBytes(bytes);
  return copy;
}

void ScaledCopies::Free(SDL_Texture* copy) {
  if (!copy) return;
  int width = 0, height = 0;
  // The size is read back from the texture, so the bytes taken off equal those Make added.
  SDL_QueryTexture(copy, nullptr, nullptr, &width, &height);
  const std::ptrdiff_t bytes = static_cast<std::ptrdiff_t>(width) * height * 4;
  bytes_ -= bytes;
  --copies_;
  Texture::CountUploadedBytes(-bytes);
  SDL_DestroyTexture(copy);
}

bool ScaledCopies::HasCopiesOf(const SDL_Texture* source) const {
  for (const auto& [key, entry] : entries_)
    if (key.source == source && entry.copy) return true;
  return false;
}

void ScaledCopies::Forget(const SDL_Texture* source) {
  // Entries without a copy go as well: a new texture could get the same address and match the old
  // key.
  std::erase_if(entries_, [&](auto& e) {
    if (e.first.source != source) return false;
    Free(e.second.copy);
    return true;
  });
}

void ScaledCopies::EndFrame() {
  // The clock moves first, so an entry used in the frame just ended has an age of 1. A copy last
  // used in frame 10 goes when frame_ reaches 41, an entry without one when it reaches 12.
  ++frame_;
  std::erase_if(entries_, [&](auto& e) {
    // A first ask not repeated in the next frame is an animated size.
    if (frame_ - e.second.lastUsed <= (e.second.copy ? kKeepFrames : 1)) return false;
    Free(e.second.copy);
    return true;
  });
}

}  // namespace engine
