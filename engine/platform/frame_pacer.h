// Paces a windowed run to the target frame rate: each frame ends with a
// precise sleep (a sleep to within a fraction of a millisecond, then a short
// spin on the high-resolution counter) until the frame's time is up; with
// vsync, presenting already waits for the display and the sleep only catches
// drivers that do not.
#pragma once

#include <cstdint>

namespace engine {

class FramePacer {
 public:
  /// `targetFps` <= 0 means the display's rate.
  FramePacer(bool vsync, int displayRate) : vsync_(vsync), displayRate_(displayRate > 0 ? displayRate : 60) {}

  /// Waits out the rest of the frame; returns the real seconds since the
  /// previous call (the frame time of the next frame).
  float EndFrame(int targetFps);

 private:
  bool vsync_;
  int displayRate_;  // frames per second when the target is the display's rate
  uint64_t last_ = 0;
};

}  // namespace engine
