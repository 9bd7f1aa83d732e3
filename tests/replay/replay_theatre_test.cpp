// Watching a replay inside a running game, on the game's own thread: the
// recorded frames come at their recorded pace times the chosen speed, the
// game's scene is the current one between frames, a skip reaches the
// recorded game's end within a bounded number of frames, and the theatre
// hands back to the game once it has lingered on the game over.
#include "replay/replay_theatre.h"

#include <gtest/gtest.h>

#include "run/game_session.h"
#include "content/game_scene.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/support/recorded_game.h"

namespace {

// The bot's game is recorded at 20 frames a second, and watched so.
constexpr float kFrame = 0.05f;

struct Watching {
  engine::Runtime runtime{Options()};
  GameSession session{runtime, BuildGameScene};
  const Replay& replay = testing_support::RecordedBotGame(7);
  ReplayTheatre* theatre = nullptr;

  static engine::RuntimeOptions Options() {
    engine::RuntimeOptions options;
    options.headless = true;
    return options;
  }
  Watching() {
    session.Step(kFrame);
    theatre = &ReplayTheatre::Open(runtime.scene(), replay, "REPLAY: Ann");
  }
  /// Steps the game; false as soon as another scene than the game's is current between frames.
  bool Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      session.Step(kFrame);
      if (engine::Scene::CurrentOrNull() != &runtime.scene()) return false;
    }
    return true;
  }
  void Click(const char* name) { runtime.scene().Find(name)->GetComponent<engine::Button>()->onClick.Invoke(); }
};

TEST(ReplayTheatreTest, PlaysAtItsRecordedPaceTimesTheSpeedBetweenTheGamesFrames) {
  Watching w;
  ASSERT_GT(w.replay.frames.size(), 1000u);
  struct Leg {
    int speed;
    int steps;
  };
  // ×1, ×2, ×4 and round to ×1 again, 40 of the game's frames each.
  const Leg legs[] = {{1, 40}, {2, 40}, {4, 40}, {1, 40}};
  int64_t expected = 0;
  for (const Leg& leg : legs) {
    const int64_t before = w.theatre->framesShown();
    ASSERT_TRUE(w.Step(leg.steps)) << "the game's scene is current between its frames";
    expected += int64_t{leg.speed} * leg.steps;
    EXPECT_EQ(w.theatre->speed(), leg.speed);
    EXPECT_NEAR(w.theatre->framesShown() - before, leg.speed * leg.steps, 1) << "at x" << leg.speed;
    w.Click("ReplaySpeedButton");
  }
  EXPECT_NEAR(w.theatre->framesShown(), expected, 2);
  EXPECT_FALSE(w.theatre->ended());
  const auto* caption = w.runtime.scene().Find("ReplayCaption")->FindChild("Text")->GetComponent<engine::Text>();
  EXPECT_EQ(caption->text, "REPLAY: Ann   " + std::to_string(w.theatre->score()));
  EXPECT_TRUE(caption->fitOneLine) << "a long name stays on its plate";
}

TEST(ReplayTheatreTest, SkipPlaysToTheGamesEndThenHandsBack) {
  Watching w;
  ASSERT_TRUE(w.Step(5));
  w.Click("ReplaySkipButton");
  const int bound = static_cast<int>(w.replay.frames.size()) / ReplayTheatre::kSkipFramesPerFrame + 2;
  int steps = 0;
  while (!w.theatre->ended() && steps < bound) {
    ASSERT_TRUE(w.Step(1));
    ++steps;
  }
  ASSERT_TRUE(w.theatre->ended()) << "not within " << bound << " frames";
  EXPECT_EQ(w.theatre->framesShown(), w.theatre->frameCount());
  EXPECT_EQ(w.theatre->score(), w.replay.score) << "the recorded game's own end";
  ASSERT_TRUE(w.Step(static_cast<int>(ReplayTheatre::kLingerSeconds / kFrame) + 2));
  EXPECT_EQ(w.runtime.scene().FindObjectOfType<ReplayTheatre>(), nullptr);
  EXPECT_EQ(engine::Scene::CurrentOrNull(), &w.runtime.scene());
}

}  // namespace
