// Fast taps played by the real program: right-half taps a third of a second
// apart, faster than a jump and its rest, each make a jump (a tap late in a
// jump is kept for the landing), and the run's recording replays the same
// game.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::ReportOf;
using testing_support::RunLanecutter;

TEST(TapRhythmTest, SixtyOneTapsAThirdOfASecondApartMakeNearlyAsManyJumpsAndReplayTheSame) {
  testing_support::TempDir dir;
  constexpr int kTaps = 61, kApart = 20, kFirst = 100;  // frames at 60 a second
  {
    std::ofstream script(dir / "taps.txt");
    script << "10 click PlayButton\n";
    for (int i = 0; i < kTaps; ++i) script << kFirst + i * kApart << " tap 400 480\n";
  }
  const std::string frames = std::to_string(kFirst + kTaps * kApart + 60);
  const auto played = RunLanecutter("--headless --size 540x960 --frames " + frames + " --data-dir " +
                                    dir.path().string() + " --script " + (dir / "taps.txt").string() +
                                    " --record " + (dir / "run.lcr").string() + " --report -");
  ASSERT_EQ(played.exitCode, 0) << played.output;
  const auto report = ReportOf(played);
  ASSERT_EQ(report["screen"], "play");
  // Every game starts with a jump of its own; the rest are the taps'. When
  // taps in a jump and its rest were dropped, they made 28.
  EXPECT_GE(report["jumps"].get<int>() - 1, 55);

  const auto replayed = RunLanecutter("--headless --replay " + (dir / "run.lcr").string() + " --report -");
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  const auto again = ReportOf(replayed);
  EXPECT_EQ(again["jumps"], report["jumps"]);
  EXPECT_EQ(again["score"], report["score"]);
  EXPECT_EQ(again["fruit"], report["fruit"]);
}

}  // namespace
