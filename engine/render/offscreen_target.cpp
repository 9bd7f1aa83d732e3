/*
 * Owns a memory surface and a software renderer that draws straight into it, then reads the result
 * back as a PNG, a single pixel or a packed array. If creation fails, ok() is false and error()
 * holds the reason; the readers check the surface themselves and can still be called.
 */
#include "engine/render/offscreen_target.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error_ = SDL_GetError();
    Log::Error("Cannot draw offscreen: " + error_);
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

OffscreenTarget::~OffscreenTarget() {
  // The renderer goes first because it draws into the surface and must not outlive it.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenTarget::SavePng(const std::filesystem::path& path) const {
  if (!surface_) return false;
  // The file is ours to close, so that a write that fails only when the
  // buffers are flushed (a full disk) is seen too.
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    Log::Error("Cannot write the screenshot '" + path.string() + "': " + std::strerror(errno));
    return false;
  }
  // SDL_FALSE leaves the FILE open when the SDL_RWops is closed, so the flush and close below can
  // report their own errors.
  SDL_RWops* out = SDL_RWFromFP(file, SDL_FALSE);
  std::string error;
  // The 0 keeps IMG_SavePNG_RW from closing the stream, which is closed on the next line whether
  // or not the save worked.
  if (!out || IMG_SavePNG_RW(surface_, out, 0) != 0) error = IMG_GetError();
  if (out) SDL_RWclose(out);
  // The file is flushed and closed even after an earlier error, but the first message is the one
  // kept, as it is nearest the cause.
  if (std::fflush(file) != 0 && error.empty()) error = std::strerror(errno);
  if (std::fclose(file) != 0 && error.empty()) error = std::strerror(errno);
  if (!error.empty()) {
    Log::Error("Cannot write the screenshot '" + path.string() + "': " + error);
    return false;
  }
  return true;
}

Color OffscreenTarget::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  // Pitch counts bytes, so the row is found through a byte pointer and only then indexed as 32-bit
  // pixels.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * static_cast<size_t>(surface_->pitch);
  return Texture::Unpack(reinterpret_cast<const uint32_t*>(row)[x]);
}

void OffscreenTarget::CopyPixels(std::vector<uint32_t>& out) const {
  // Resized before the surface check, so the caller gets width * height entries even when there is
  // no picture.
  out.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  if (!surface_) return;
  for (int y = 0; y < height_; ++y)
    std::memcpy(out.data() + static_cast<size_t>(y) * static_cast<size_t>(width_),
                static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * static_cast<size_t>(surface_->pitch),
                static_cast<size_t>(width_) * 4);
}

}  // namespace engine
