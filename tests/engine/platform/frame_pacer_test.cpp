// The pacer's schedule on a clock of the test's own: frames at the display's
// rate whether or not presenting waits, no second wait under working vsync,
// and the display's rate for a target it cannot show evenly.
#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

/// Paces `frames` frames whose work takes `work` seconds and whose wake-up
/// comes `wakeLate` after the due time; presenting waits for the next vblank
/// of a display of `vblank` seconds when it is above 0. The mean rate.
double PacedFps(engine::FramePacer& pacer, int targetFps, int frames, double work, double wakeLate, double vblank) {
  double now = 0;
  double first = 0;
  for (int i = 0; i <= frames; ++i) {
    now += work;
    if (vblank > 0) now = (static_cast<int64_t>(now / vblank) + 1) * vblank;  // present waits
    const double due = pacer.WaitUntil(now, targetFps);
    if (due > now) now = due + wakeLate;
    pacer.FrameEnded(now);
    if (i == 0) first = now;
  }
  return frames / (now - first);
}

TEST(FramePacer, FramesComeAtTheDisplaysRateWhetherOrNotPresentingWaits) {
  engine::FramePacer noVsync(false, 60);
  EXPECT_NEAR(PacedFps(noVsync, 60, 600, 0.002, 0.0001, 0), 60.0, 0.05);
  // A driver that claims vsync and does not wait gets the whole period, not a shorter one.
  engine::FramePacer claimedVsync(true, 60);
  EXPECT_NEAR(PacedFps(claimedVsync, 60, 600, 0.002, 0.0001, 0), 60.0, 0.05);
  // Vsync that works: presenting waited, and the pacer does not add a wait of its own.
  engine::FramePacer vsync(true, 60);
  EXPECT_NEAR(PacedFps(vsync, 60, 600, 0.002, 0.0001, 1.0 / 60), 60.0, 0.05);
}

TEST(FramePacer, ALateFrameMovesTheScheduleInsteadOfRushingTheNext) {
  engine::FramePacer pacer(false, 60);
  pacer.FrameEnded(pacer.WaitUntil(0, 60));
  const double late = 0.040;
  EXPECT_EQ(pacer.WaitUntil(late, 60), late);
  pacer.FrameEnded(late);
  EXPECT_NEAR(pacer.WaitUntil(late + 0.002, 60), late + 1.0 / 60, 1e-9);
}

TEST(FramePacer, ATargetTheDisplayCannotShowEvenlyFollowsTheDisplay) {
  struct Case {
    int target, display, paced;
  } cases[] = {{60, 60, 60}, {30, 60, 30}, {60, 144, 144}, {60, 75, 75}, {-1, 75, 75}, {120, 60, 60}, {50, 100, 50}};
  for (const Case& c : cases)
    EXPECT_EQ(engine::FramePacer(true, c.display).PacedRate(c.target), c.paced) << c.target << " on " << c.display;
  engine::FramePacer pacer(false, 144);
  EXPECT_NEAR(PacedFps(pacer, 60, 1440, 0.002, 0.0001, 0), 144.0, 0.2);
}

}  // namespace
