// Batches quads into as few SDL_RenderGeometry calls as possible: quads go
// out in the order given, and a call is made only when the texture (or
// whether it is blended) changes,
// the frame ends, or the queued texture is about to be freed or rewritten
// (a text rasterised anew, pixels applied again) in the middle of a frame.
// In a window drawn by SDL's software renderer, pictures drawn scaled, tinted
// or turned are drawn from copies made to their size (render/scaled_copies),
// and the frame's clear is left out when a background covers it.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/quad_sink.h"
#include "engine/render/scaled_copies.h"
#include "engine/render/sdl_textures.h"

namespace engine {

class GeometryBatch : public QuadSink {
 public:
  GeometryBatch(SDL_Renderer* renderer, SdlTextures& textures);
  ~GeometryBatch() override;
  GeometryBatch(const GeometryBatch&) = delete;
  GeometryBatch& operator=(const GeometryBatch&) = delete;

  /// Clears the frame to `color` before what is drawn next.
  void Clear(SDL_Color color);
  void Draw(const Texture& texture, const Quad& corners, Rect uv, Color color) override;
  /// Sends what is queued.
  void Flush();
  /// What is drawn next is cut to `pixels` (rounded outward to whole
  /// pixels); nullopt draws on the whole frame again.
  void ClipTo(std::optional<Rect> pixels);
  /// Sends what is queued and ends the frame.
  void EndFrame();
  /// Draw calls made since the last reset.
  int drawCalls() const { return drawCalls_; }
  void ResetStats() { drawCalls_ = 0; }

 private:
  /// Draws from a scaled, tinted copy when there is one for this quad.
  bool UseCopy(const Texture& texture, SDL_Texture*& sdl, Quad& corners, Rect& uv, SDL_Color& tint);
  /// Draws a turned or mirrored quad from a copy of its size, rotated as a
  /// whole, when there is such a copy; false when it is to be drawn as quads.
  bool DrawTurned(const Texture& texture, SDL_Texture* sdl, const Quad& corners, Rect uv, SDL_Color tint);

  SDL_Renderer* renderer_;
  SdlTextures& textures_;
  std::unique_ptr<ScaledCopies> copies_;  // only for a window's software renderer
  SDL_Texture* current_ = nullptr;  // null for untextured quads
  bool queued_ = false;             // quads wait for current_
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  std::optional<SDL_Color> clear_;  // a clear not made yet
  int clearWidth_ = 0, clearHeight_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
};

}  // namespace engine
