// Draws into a picture in memory with SDL's software renderer: no display
// and no SDL video subsystem are needed, so headless runs can take
// screenshots anywhere.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_target.h"

struct SDL_Surface;

namespace engine {

class OffscreenTarget : public RenderTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget() override;
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  /// False (with the reason in error()) when the picture could not be made.
  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }

  SDL_Renderer* renderer() override { return renderer_; }
  Screen drawableSize() const override { return {width_, height_}; }
  void ShowFrame() override {}

  /// Writes the last frame as a PNG; false (with a log line) on failure.
  bool SavePng(const std::filesystem::path& path) const;
  Color PixelAt(int x, int y) const;
  /// The last frame's pixels, row by row (ARGB, as textures hold them).
  void CopyPixels(std::vector<uint32_t>& out) const;

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
};

}  // namespace engine
