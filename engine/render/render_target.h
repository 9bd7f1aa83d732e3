// Where frames are drawn: a window (platform/sdl_window) or an offscreen
// picture for headless screenshots (render/offscreen_target). Both draw
// through an SDL renderer.
#pragma once

#include "engine/platform/screen.h"

struct SDL_Renderer;

namespace engine {

class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual SDL_Renderer* renderer() = 0;
  /// The drawable size in pixels.
  virtual Screen drawableSize() const = 0;
  /// Shows the finished frame.
  virtual void Present() = 0;
};

}  // namespace engine
