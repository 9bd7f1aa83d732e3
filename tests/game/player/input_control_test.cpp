// Taps: the left half of the screen turns the running hero about, the right
// half makes it jump, at once or, late in a jump, at the landing; nothing
// else counts.
#include "game/player/input_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/event_system.h"
#include "tests/game/player/hero_fixture.h"

namespace {

using State = PlayerControl::StatePlayer;

// Taps reach the control as raw pointer input: Tap presses and lifts fingers and steps the scene,
// and the tests then read the result from the hero. StartGame begins with a jump, so StartRunning
// waits until the hero has landed, rested and begun to run.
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
  // The scene holds a plain pointer to the event system. Members of this struct are destroyed
  // before those of its base, so the pointer is withdrawn while both still exist.
  void TearDown() override { t.scene.Provide<engine::EventSystem>(nullptr); }

  /// Fingers that touch down together at these x (pixels), lifted a frame later.
  void Tap(const std::vector<float>& xs) {
    int64_t finger = 0;
    for (float x : xs) input.PointerDown(finger++, {x, 900});
    t.Run(1, kFrame);
    // Numbering restarts so that each lift carries the id its finger went down with.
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
  // On a screen 1080 pixels wide the middle is 540: pixel 539 still turns the hero, while 540
  // already belongs to the jumping half.
  Tap({539});
  EXPECT_EQ(hero->state, State::run);
  EXPECT_NE(hero->isRight, facing);
  Tap({540});
  EXPECT_EQ(hero->state, State::jump);
  // StartGame's own jump is the first, the tap at 540 the second.
  EXPECT_EQ(hero->jumpsStarted(), 2);
}

TEST_F(InputControlTest, EveryFingerLandingInTheSameFrameCounts) {
  StartRunning();
  const bool facing = hero->isRight;
  Tap({100, 300});  // turned twice
  EXPECT_EQ(hero->isRight, facing);
  // Three turns leave the hero facing the other way, where two cancelled out.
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
  // The same tap that was ignored above now works, so the selection alone was holding it back.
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
  // Each Tap runs two frames, so the situation has to last through four frames for the saved
  // values still to match.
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
        Situation{"EarlyInAJump", [](InputControlTest& f) { f.t.Run(2, f.kFrame); }},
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

// The fixture's jump lasts 40 frames (4 units at 6 a second); a tap is kept
// in its last 15 (0.25 s). Each tap takes two frames, pressed and lifted.
struct RightTaps {
  const char* name;
  std::vector<int> framesIntoTheJump;  // where each tap is pressed
  int jumpsAtTheLanding;               // started by the landing frame's end, the game's first included
};

class RightTapsInAJumpTest : public InputControlTest, public ::testing::WithParamInterface<RightTaps> {};

TEST_P(RightTapsInAJumpTest, AreKeptForTheLandingOnlyLateInIt) {
  StartGame();
  int frame = 0;
  for (int at : GetParam().framesIntoTheJump) {
    t.Run(at - frame, kFrame);
    Tap({900});
    frame = at + 2;
    EXPECT_EQ(hero->state, State::jump);
    EXPECT_EQ(hero->jumpsStarted(), 1);
  }
  ASSERT_TRUE(RunUntil([&] { return hero->state != State::jump || hero->jumpsStarted() > 1; }));
  EXPECT_EQ(hero->jumpsStarted(), GetParam().jumpsAtTheLanding);
  if (GetParam().jumpsAtTheLanding == 1) return;
  // The kept tap jumped from the lane at once, back to where it came from; nothing more was kept.
  EXPECT_EQ(hero->state, State::jump);
  EXPECT_FLOAT_EQ(HeroY(), kUp);
  EXPECT_FALSE(hero->isUp);
  EXPECT_FALSE(hero->jumpKept());
  ASSERT_TRUE(RunUntilState(State::sit));
  EXPECT_FLOAT_EQ(HeroY(), kDown);
  EXPECT_EQ(hero->jumpsStarted(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, RightTapsInAJumpTest,
    ::testing::Values(RightTaps{"Early", {3}, 1}, RightTaps{"BeforeTheLastQuarterSecond", {22}, 1},
                      RightTaps{"InTheLastQuarterSecond", {28}, 2}, RightTaps{"JustBeforeTheLanding", {37}, 2},
                      RightTaps{"EarlyThenLate", {3, 30}, 2}, RightTaps{"TwoLateKeepOne", {28, 33}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputControlTest, ARightTapWhileRestingAfterALandingJumpsAtOnceAndTheRestDoesNotResumeMidAir) {
  StartGame();
  ASSERT_TRUE(RunUntilState(State::sit));
  const float x = HeroX();
  Tap({100});  // turning waits for the run
  EXPECT_EQ(hero->state, State::sit);
  Tap({900});
  EXPECT_EQ(hero->state, State::jump);
  EXPECT_EQ(hero->jumpsStarted(), 2);
  t.Run(30, kFrame);  // past the rest's end: its scheduled run is off
  EXPECT_EQ(hero->state, State::jump);
  EXPECT_FLOAT_EQ(HeroX(), x);
}

TEST_F(InputControlTest, ATapKeptWhenTheGameEndsIsDropped) {
  StartGame();
  t.Run(30, kFrame);
  Tap({900});
  ASSERT_TRUE(hero->jumpKept());
  gm->GameOver();
  t.Run(30, kFrame);
  EXPECT_EQ(hero->jumpsStarted(), 1);
  EXPECT_NE(hero->state, State::jump);
}

TEST_F(InputControlTest, ResumingTurnsTapsBackOn) {
  StartRunning();
  GameEvents::TriggerEvent(GameEvent::Pause);
  GameEvents::TriggerEvent(GameEvent::UnPause);
  Tap({900});
  EXPECT_EQ(hero->state, State::jump);
}

}  // namespace
