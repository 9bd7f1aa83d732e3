// Where frames are drawn: a window (platform/sdl_window) or an offscreen
// picture for headless screenshots (render/offscreen_target). Both draw
// through an SDL renderer. Only the render system shows a frame, once, after
// everything is drawn; the name differs from FrameSystem::Present so that a
// target which is also a frame system (the window) cannot present twice.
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
  virtual void ShowFrame() = 0;
};

}  // namespace engine
