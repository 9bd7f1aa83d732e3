// Something that plays the game from outside, frame by frame: an input
// script or the bot. It is asked before each frame, while the scene shows
// the state the previous frame left, and feeds what it wants through the
// input path (taps begin in the frame that follows).
#pragma once

#include <cstdint>

class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  /// Before frame `frame` (counted from 1) is stepped.
  virtual void BeforeFrame(int64_t frame) = 0;
};
