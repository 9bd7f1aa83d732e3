/*
 * Checks how frame times are summed up and where they come from: times are sorted into bins from
 * which percentiles are read, the frame rate is worked out from a separately reported run, and two
 * clocks are compared across a sleep.
 */
#include "engine/runtime/frame_stats.h"

#include <gtest/gtest.h>
#include <time.h>

namespace {

TEST(FrameStats, PercentilesAreTheFramesTimesToTheirBinsPrecision) {
  engine::FrameStats stats;
  EXPECT_EQ(stats.Percentile(0.5), 0);
  // With 100 frames in all, percentile 0.97 is the last of these and 0.98 the first of the slower
  // ones. A bin answers with its upper edge: 1000.5 microseconds is reported as 1001.
  for (int i = 0; i < 97; ++i) stats.Add(0.0010005);  // microsecond bins below 10 ms
  stats.Add(0.0254);                                  // 0.1 ms bins above
  stats.Add(0.0254);
  stats.Add(2.5);  // beyond the last bin: only the maximum knows it
  EXPECT_EQ(stats.frames(), 100);
  EXPECT_NEAR(stats.Percentile(0.50), 0.001001, 1e-9);
  EXPECT_NEAR(stats.Percentile(0.97), 0.001001, 1e-9);
  EXPECT_GE(stats.Percentile(0.98), 0.0254);
  EXPECT_LE(stats.Percentile(0.98), 0.0255 + 1e-9);
  EXPECT_EQ(stats.Percentile(1.0), 2.5);
  EXPECT_EQ(stats.max(), 2.5);
}

TEST(FrameStats, TheFrameRateIsKnownOnlyAfterAPacedRun) {
  engine::FrameStats stats;
  // A run of no frames gives no rate, not a rate of zero.
  stats.SetPacedRun(0, 1.0);
  EXPECT_FALSE(stats.fps());
  stats.SetPacedRun(120, 2.0);
  ASSERT_TRUE(stats.fps());
  EXPECT_DOUBLE_EQ(*stats.fps(), 60.0);
}

TEST(FrameStats, TheThreadCpuClockStandsStillWhileTheThreadSleeps) {
  const double cpu = engine::ReadFrameClock(engine::FrameClock::ThreadCpu);
  const double wall = engine::ReadFrameClock(engine::FrameClock::Monotonic);
  // Sleeps 50 ms; the limits below leave room for timer slack and for the little work around the
  // sleep.
  timespec pause{0, 50'000'000};
  nanosleep(&pause, nullptr);
  EXPECT_GE(engine::ReadFrameClock(engine::FrameClock::Monotonic) - wall, 0.045);
  EXPECT_LT(engine::ReadFrameClock(engine::FrameClock::ThreadCpu) - cpu, 0.02);
}

}  // namespace
