// A recorded run played again reaches the same game: the program's own
// --record and --replay with the bot, and a run stepped with uneven frame
// times as a window steps, replayed in the same process.
#include "replay/replay_run.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/bot/bot_player.h"
#include "run/game_session.h"
#include "replay/replay_recorder.h"
#include "content/game_scene.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::ReportOf;
using testing_support::RunLanecutter;

// The run lasts 500 s, longer than one game's replay may (480 s): a run's
// recording lasts as long as the run, and still plays.
TEST(ReplayRunTest, TheProgramReplaysAWholeBotRunToTheSameReport) {
  testing_support::TempDir dir;
  const std::string file = (dir / "bot.lcr").string();
  const auto played = RunLanecutter("--headless --frames 10000 --dt 0.05 --bot --seed 7 --data-dir " +
                                    dir.path().string() + " --report - --record " + file);
  ASSERT_EQ(played.exitCode, 0) << played.output;
  const auto replayed = RunLanecutter("--headless --replay " + file + " --report -");
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  auto a = ReportOf(played), b = ReportOf(replayed);
  EXPECT_GT(a["score"], 0);
  EXPECT_EQ(a["gamesPlayed"], 2);
  // The cost of the frames is not the game's; a replay has no backend to post to.
  for (auto* r : {&a, &b}) {
    r->erase("frameStats");
    r->erase("scoresPosted");
  }
  EXPECT_EQ(a, b);
}

// Pauses and resumes through the 3-2-1 (which counts on the frames' real
// time) replay to the same game: the bot plays on after each count.
TEST(ReplayRunTest, AGamePausedAndResumedReplaysToTheSameReport) {
  testing_support::TempDir dir;
  const std::string script = (dir / "pauses.txt").string(), file = (dir / "paused.lcr").string();
  std::ofstream(script) << "600 click PauseButton\n700 click ResumeButton\n"
                           "1500 click PauseButton\n1560 click ResumeButton\n1580 key Escape\n1650 key Escape\n";
  const auto played = RunLanecutter("--headless --frames 2500 --dt 0.05 --bot --seed 3 --script " + script +
                                    " --data-dir " + dir.path().string() + " --report - --record " + file);
  ASSERT_EQ(played.exitCode, 0) << played.output;
  const auto replayed = RunLanecutter("--headless --replay " + file + " --report -");
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  auto a = ReportOf(played), b = ReportOf(replayed);
  EXPECT_GT(a["score"], 0);
  EXPECT_EQ(a["screen"], "play");
  for (auto* r : {&a, &b}) {
    r->erase("frameStats");
    r->erase("scoresPosted");
  }
  EXPECT_EQ(a, b);
}

TEST(ReplayRunTest, UnevenFrameTimesReplayToTheSameScore) {
  Replay recorded;
  {
    engine::RuntimeOptions options;
    options.seed = 11;
    options.headless = true;
    engine::Runtime runtime(options);
    ReplayRecorder recorder(runtime, options.seed, true);
    GameSession session(runtime, BuildGameScene);
    session.SetDriver(std::make_unique<BotPlayer>(runtime.scene(), runtime.screen(), session.taps()));
    // A window's frames: mostly a 60 Hz beat, with hitches, one long stall
    // (clamped by the clock) and a few short frames.
    const float beats[] = {1 / 60.f, 0.0171f, 0.0158f, 0.034f, 1 / 60.f, 0.0091f, 0.051f, 0.016f, 0.25f};
    double seconds = 0;
    for (int i = 0; seconds < 220; ++i) {
      const float dt = beats[(i * 7 + i / 9) % 9] * (i % 500 == 0 ? 3 : 1);
      session.Step(dt);
      seconds += std::min(dt, 0.1f);
    }
    recorded = recorder.Current();
  }
  ASSERT_GE(recorded.games, 1);
  ASSERT_GT(recorded.score, 0);
  const auto decoded = DecodeReplay(EncodeReplay(recorded));
  ASSERT_TRUE(std::holds_alternative<Replay>(decoded));
  ReplayRun run(std::get<Replay>(decoded), engine::Presentation::None);
  run.RunHeadless();
  EXPECT_EQ(run.framesPlayed(), static_cast<int64_t>(recorded.frames.size()));
  EXPECT_EQ(run.games(), recorded.games);
  EXPECT_EQ(run.score(), recorded.score);
}

}  // namespace
