// Whole games played headless by the real program: scripted, by the bot,
// paused and resumed, and replayed identically.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::ReportOf;
using testing_support::RunLanecutter;

// Twenty frames a second keeps a three-minute game to 3600 frames.
constexpr const char* kFrameTime = " --dt 0.05";

struct Game {
  testing_support::TempDir dir;

  /// Runs `frames` frames with `args` and the script's lines; the report.
  nlohmann::json Run(int frames, const std::string& args, const std::string& script = "") {
    std::string command = "--headless --frames " + std::to_string(frames) + kFrameTime + " --data-dir " +
                          dir.path().string() + " --report - " + args;
    if (!script.empty()) {
      std::ofstream(dir / "script.txt") << script;
      command += " --script " + (dir / "script.txt").string();
    }
    const auto r = RunLanecutter(command);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return ReportOf(r);
  }
};

TEST(WholeGameTest, AGameWithoutTapsEndsOnTheGameOverScreenWhenTheClockRunsOut) {
  Game game;
  const auto start = game.Run(40, "", "20 click PlayButton\n");
  EXPECT_EQ(start["screen"], "play");
  EXPECT_EQ(start["isPlaying"], true);
  EXPECT_EQ(start["bestScore"], nullptr);

  // 180 s of play start at frame 20; a few seconds more for the screen.
  const auto end = game.Run(3700, "", "20 click PlayButton\n");
  EXPECT_EQ(end["screen"], "gameover");
  EXPECT_EQ(end["isPlaying"], false);
  EXPECT_EQ(end["timeLeft"], 0.0);
  EXPECT_EQ(end["gamesPlayed"], 1);
  EXPECT_EQ(end["jumps"], 1);  // the hero's own jump at the start
  EXPECT_EQ(end["bestScore"], end["score"]);
  EXPECT_EQ(end["coinTotal"], end["coinLevel"]);
}

TEST(WholeGameTest, TheBotScoresAndItsCoinsReachTheBank) {
  Game game;
  // Long enough for one game with a few bombs' penalties, and a replay.
  const auto r = game.Run(4400, "--bot --seed 7");
  EXPECT_GE(r["gamesPlayed"], 1);
  EXPECT_GT(r["bestScore"], 0);
  EXPECT_GT(r["coinTotal"], 0);
  EXPECT_GT(r["jumps"], 20);
  EXPECT_EQ(r["screen"], "play");  // the bot replayed
}

TEST(WholeGameTest, PauseFreezesTheClockAndResumeContinues) {
  Game game;
  const std::string pause = "20 click PlayButton\n100 click PauseButton\n";
  const auto paused = game.Run(200, "", pause);
  EXPECT_EQ(paused["screen"], "pause");
  EXPECT_EQ(paused["timeScale"], 0.0);
  const double frozen = paused["timeLeft"].get<double>();
  EXPECT_LT(frozen, 180.0);

  EXPECT_EQ(game.Run(400, "", pause)["timeLeft"].get<double>(), frozen);

  const auto resumed = game.Run(700, "", pause + "420 key Escape\n");
  EXPECT_EQ(resumed["screen"], "play");
  EXPECT_EQ(resumed["timeScale"], 1.0);
  // 280 frames of 0.05 s after the resume, the first 2.4 s of them the 3-2-1:
  // the clock goes on from where it stood.
  EXPECT_NEAR(resumed["timeLeft"].get<double>(), frozen - (14 - 2.4), 1.01);
}

// A player still tapping where REPLAY is (270, 675 on the 540 x 960 screen)
// from the game's last second on: the results stay up (the game is over at frame 3605, its advert comes at
// 3615), the taps of the advert's first second open nothing, and the later
// ones open its page once.
TEST(WholeGameTest, TapsThroughTheEndOfAGamePressNothingBeforeThePanelAndTheAdvertSettle) {
  std::string script = "5 click PlayButton\n";
  for (int frame = 3600; frame <= 3700; frame += 2) script += std::to_string(frame) + " tap 270 675\n";
  Game early, late;
  const auto advertsFirstSecond = early.Run(3634, "", script);
  EXPECT_EQ(advertsFirstSecond["screen"], "gameover");
  EXPECT_EQ(advertsFirstSecond["adsShown"], (nlohmann::json{{"video", 1}}));
  EXPECT_EQ(advertsFirstSecond["linksOpened"], nlohmann::json::array());
  const auto after = late.Run(3700, "", script);
  EXPECT_EQ(after["screen"], "gameover");
  EXPECT_EQ(after["linksOpened"].size(), 1u) << after["linksOpened"];
  // Still tapping as the advert ends (at about frame 3857): the panel it
  // uncovers settles anew before REPLAY takes a tap.
  for (int frame = 3702; frame <= 3870; frame += 2) script += std::to_string(frame) + " tap 270 675\n";
  Game uncovered;
  EXPECT_EQ(uncovered.Run(3866, "", script)["screen"], "gameover");
}

TEST(WholeGameTest, TheSameSeedSizeFrameTimeAndScriptGiveTheSameReport) {
  // The measured cost of the frames is the one figure that is not the game's.
  const auto played = [](nlohmann::json report) {
    EXPECT_EQ(report.erase("frameStats"), 1u);
    return report;
  };
  const std::string args = "--bot --seed 3 --size 600x1000";
  Game first, second, other;
  const auto a = played(first.Run(1500, args));
  EXPECT_EQ(a, played(second.Run(1500, args)));
  EXPECT_GT(a["score"], 0);
  EXPECT_NE(a, played(other.Run(1500, "--bot --seed 4 --size 600x1000")));
}

}  // namespace
