// Paces a windowed run to the display: each frame ends with a precise sleep
// (a sleep to within a fraction of a millisecond, then a short spin on the
// high-resolution counter) until the frame's time is up, on a schedule that
// does not drift. Under vsync that works, presenting already waited for the
// display and the frame arrives a whole period after the one before: it does
// not wait again. A driver that claims vsync and returns at once (software
// and dummy ones) gets the same exact schedule as one without vsync.
#pragma once

#include <cstdint>

namespace engine {

class FramePacer {
 public:
  /// `displayRate`: the display's refresh rate (60 when unknown, <= 0).
  FramePacer(bool vsync, int displayRate) : vsync_(vsync), displayRate_(displayRate > 0 ? displayRate : 60) {}

  /// Waits out the rest of the frame; returns the real seconds since the
  /// previous call (the frame time of the next frame).
  float EndFrame(int targetFps);

  /// The frames a second paced to for `targetFps` (<= 0: the display's
  /// rate): a target that divides the display's rate is kept (30 on a 60 Hz
  /// display shows each frame twice); any other follows the display, since a
  /// frame the display cannot show at its own rate makes others wait (judder).
  int PacedRate(int targetFps) const;
  /// Until when (seconds on the pacer's clock) the frame arriving at `now`
  /// is to wait; `now` itself when it need not.
  double WaitUntil(double now, int targetFps);
  /// The frame ends at `now`, after its wait: the seconds since the previous end.
  double FrameEnded(double now);

 private:
  bool vsync_;
  int displayRate_;
  double last_ = -1;   // when the previous frame ended, on the schedule
  double lastEnd_ = -1;  // when it really ended (after waking)
  double due_ = -1;      // what the frame that is ending waits for; -1 when it did not wait
};

}  // namespace engine
