// Taps: the left half of the screen turns the running hero about, the right
// half makes it jump; nothing else counts.
#include "game/player/input_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/event_system.h"
#include "tests/game/player/hero_fixture.h"

namespace {

using State = PlayerControl::StatePlayer;

struct InputControlTest : testing_support::HeroFixture {
  std::unique_ptr<engine::EventSystem> events;
  InputControl* control = nullptr;

  void SetUp() override {
    HeroFixture::SetUp();
    // Provided but not stepped, so a test sets the selected element itself.
    events = std::make_unique<engine::EventSystem>(t.scene, input);
    t.scene.Provide(events.get());
    control = &t.scene.CreateObject("Input").AddComponent<InputControl>();
    control->playerMovement = hero;
  }
  void TearDown() override { t.scene.Provide<engine::EventSystem>(nullptr); }

  /// Fingers that touch down together at these x (pixels), lifted a frame later.
  void Tap(const std::vector<float>& xs) {
    int64_t finger = 0;
    for (float x : xs) input.PointerDown(finger++, {x, 900});
    t.Run(1, kFrame);
    finger = 0;
    for (float x : xs) input.PointerUp(finger++, {x, 900});
    t.Run(1, kFrame);
  }
  void StartRunning() {
    StartGame();
    ASSERT_TRUE(RunUntilState(State::run));
  }
};

TEST_F(InputControlTest, TheScreenIsSplitAtHalfItsWidth) {
  StartRunning();
  const bool facing = hero->isRight;
  Tap({539});
  EXPECT_EQ(hero->state, State::run);
  EXPECT_NE(hero->isRight, facing);
  Tap({540});
  EXPECT_EQ(hero->state, State::jump);
  EXPECT_EQ(hero->jumpsStarted(), 2);
}

TEST_F(InputControlTest, EveryFingerLandingInTheSameFrameCounts) {
  StartRunning();
  const bool facing = hero->isRight;
  Tap({100, 300});  // turned twice
  EXPECT_EQ(hero->isRight, facing);
  Tap({100, 200, 300});
  EXPECT_NE(hero->isRight, facing);
}

TEST_F(InputControlTest, AHeldFingerCountsOnlyInItsFirstFrame) {
  StartRunning();
  const bool facing = hero->isRight;
  input.PointerDown(0, {100, 900});
  t.Run(5, kFrame);
  EXPECT_NE(hero->isRight, facing);
}

TEST_F(InputControlTest, ATapIsIgnoredWhileAUiElementIsSelected) {
  StartRunning();
  auto& button = t.scene.CreateObject("PauseButton");
  events->SetSelectedGameObject(&button);
  Tap({800});
  Tap({100});
  EXPECT_EQ(hero->state, State::run);
  EXPECT_EQ(hero->jumpsStarted(), 1);
  events->SetSelectedGameObject(nullptr);
  Tap({800});
  EXPECT_EQ(hero->state, State::jump);
}

struct Situation {
  const char* name;
  void (*reach)(InputControlTest&);
};

class TapsDoNothingTest : public InputControlTest, public ::testing::WithParamInterface<Situation> {};

TEST_P(TapsDoNothingTest, OnEitherHalf) {
  StartGame();
  GetParam().reach(*this);
  const State state = hero->state;
  const bool right = hero->isRight, up = hero->isUp;
  Tap({100});
  Tap({900});
  EXPECT_EQ(hero->state, state);
  EXPECT_EQ(hero->isRight, right);
  EXPECT_EQ(hero->isUp, up);
  EXPECT_EQ(hero->jumpsStarted(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, TapsDoNothingTest,
    ::testing::Values(
        Situation{"RestingAfterLanding", [](InputControlTest& f) { ASSERT_TRUE(f.RunUntilState(State::sit)); }},
        Situation{"Jumping", [](InputControlTest& f) { f.t.Run(2, f.kFrame); }},
        Situation{"Paused",
                  [](InputControlTest& f) {
                    ASSERT_TRUE(f.RunUntilState(State::run));
                    GameEvents::TriggerEvent(GameEvent::Pause);
                  }},
        Situation{"AfterGameOver",
                  [](InputControlTest& f) {
                    ASSERT_TRUE(f.RunUntilState(State::run));
                    f.gm->GameOver();
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputControlTest, ResumingTurnsTapsBackOn) {
  StartRunning();
  GameEvents::TriggerEvent(GameEvent::Pause);
  GameEvents::TriggerEvent(GameEvent::UnPause);
  Tap({900});
  EXPECT_EQ(hero->state, State::jump);
}

}  // namespace
