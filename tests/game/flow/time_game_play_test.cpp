/*
 * Checks the game clock, which counts down in ticks of a second and shows the time left on a
 * label, and the helpers that convert between seconds and minutes. The fixture wires the clock to
 * a label, a warning sound and a component counting its three events, with a running game manager
 * beside it. Tests call StartTime first, then run frames until a given text is shown.
 */
#include "game/flow/time_game_play.h"
#include "game/flow/change_time.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "tests/support/test_scene.h"

namespace {

class ClockEar : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  int rezo = 0, buzz = 0, added = 0;
  void OnRezo() { ++rezo; }
  void OnBuzz() { ++buzz; }
  void OnAdded() { ++added; }
};

const engine::TypeInfo& ClockEar::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ClockEar>("ClockEar").Base(engine::Behaviour::Type());
  return info;
}

struct TimeGamePlayTest : ::testing::Test {
  static constexpr float kFrame = 0.05f;
  testing_support::TestScene t;
  GameManager* gm = nullptr;
  TimeGamePlay* clock = nullptr;
  engine::Text* label = nullptr;
  engine::AudioSource* buzzSound = nullptr;
  ClockEar* ear = nullptr;

  void SetUp() override {
    t.scene.CreateObject("GameEvents").AddComponent<GameEvents>();
    gm = &t.scene.CreateObject("GameManager").AddComponent<GameManager>();
    // Matches the power-up setting below except in slow motion and the fourth value, so a freeze
    // changes the tick through the factor of 0.3.
    gm->defaultSetting = {1, 1, 1, 1, 1};
    gm->effectSetting = {1, 1, 0.3f, 2, 1};
    gm->PlayGame();
    auto& obj = t.scene.CreateObject("Clock");
    label = &obj.AddComponent<engine::Text>();
    buzzSound = &obj.AddComponent<engine::AudioSource>();
    buzzSound->playOnAwake = false;
    buzzSound->clip = std::make_shared<engine::AudioClip>("buzz", 0.5, nullptr);
    clock = &obj.AddComponent<TimeGamePlay>();
    clock->uiTime = label;
    clock->audioBuzz = buzzSound;
    ear = &obj.AddComponent<ClockEar>();
    clock->TimeRezo.AddListener(ear, &ClockEar::OnRezo);
    clock->BuzzTime.AddListener(ear, &ClockEar::OnBuzz);
    clock->addTime.AddListener(ear, &ClockEar::OnAdded);
  }
  void Run(float seconds) { t.RunSeconds(seconds, kFrame); }
  /// Runs until the clock shows `text` (at most `limit` seconds).
  float RunUntilShown(const std::string& text, float limit = 400) {
    // The text is checked before each frame, so a text already showing returns 0. Running into the
    // limit does not fail by itself; the caller has to compare the returned time or check what
    // follows.
    float elapsed = 0;
    while (label->text != text && elapsed < limit) {
      t.Run(1, kFrame);
      elapsed += kFrame;
    }
    return elapsed;
  }
};

TEST_F(TimeGamePlayTest, AGameLastsItsLengthAndEndsOnceAtZero) {
  clock->StartTime();
  EXPECT_EQ(label->text, "03 : 00");
  EXPECT_EQ(label->color, clock->timeColorStart);
  // Half a second before the end of 180 s; the next second must bring zero and the one end event.
  Run(179.5f);
  EXPECT_EQ(ear->rezo, 0);
  Run(1);
  EXPECT_EQ(label->text, "00 : 00");
  EXPECT_EQ(ear->rezo, 1);
  Run(5);
  EXPECT_EQ(ear->rezo, 1);  // the count stops with the end of time
  EXPECT_FALSE(buzzSound->isPlaying());
}

TEST_F(TimeGamePlayTest, WarningStartsOnTheTickThatShowsTheThreshold) {
  clock->StartTime();
  RunUntilShown("00 : 06");
  EXPECT_EQ(ear->buzz, 0);
  RunUntilShown("00 : 05");
  EXPECT_EQ(ear->buzz, 1);
  EXPECT_EQ(label->color, clock->timeColorBuzz);
  EXPECT_TRUE(buzzSound->isPlaying());
  // The sound lasts 0.5 s and a tick 1 s, so it has finished by the next tick and the warning
  // comes again.
  RunUntilShown("00 : 04");
  EXPECT_EQ(ear->buzz, 2);  // repeated on each tick once the sound has finished

  clock->AddTime(10);  // from 4 to 14: the sound stops, the colour stays
  EXPECT_FALSE(buzzSound->isPlaying());
  EXPECT_EQ(label->color, clock->timeColorBuzz);
  EXPECT_EQ(ear->added, 1);
}

TEST_F(TimeGamePlayTest, BonusIsCappedAndShownFromTheNextTick) {
  clock->StartTime();
  RunUntilShown("02 : 55");
  // 175 + 10 would be 185, but the clock is held at its length of 180. The label keeps the old
  // text until the next tick, which shows 179.
  clock->AddTime(10);
  EXPECT_EQ(label->text, "02 : 55");
  const float waited = RunUntilShown("02 : 59", 2);
  EXPECT_LT(waited, 1.1f);
}

TEST_F(TimeGamePlayTest, BombPenaltyNeverGoesBelowZeroAndTheNextTickEndsTheGame) {
  clock->StartTime();
  RunUntilShown("00 : 04");
  gm->ResetBoom();  // minus timeBoom (10) through the game manager
  EXPECT_EQ(label->text, "00 : 04");
  // 4 - 10 would be -6; the value stops at 0 at once, while the label and the end of the game wait
  // for the tick.
  EXPECT_EQ(clock->currentTimeValue(), 0);
  const float waited = RunUntilShown("00 : 00", 2);
  EXPECT_LT(waited, 1.1f);
  EXPECT_EQ(ear->rezo, 1);
}

TEST_F(TimeGamePlayTest, FreezeSlowsTheTickAndPauseStopsIt) {
  clock->StartTime();
  gm->Freeze();  // slow-motion factor 0.3, from the next wait on
  // The wait already running keeps its length of 1 s. The next one is stretched by the factor to 1
  // / 0.3, about 3.3 s.
  EXPECT_NEAR(RunUntilShown("02 : 59", 10), 1, 0.1f);
  EXPECT_NEAR(RunUntilShown("02 : 58", 10), 1 / 0.3f, 0.1f);

  t.scene.time().SetTimeScale(0);
  Run(20);
  EXPECT_EQ(label->text, "02 : 58");
  // Restoring the time scale lets the halted wait go on, so the count resumes where it stood.
  t.scene.time().SetTimeScale(1);
  EXPECT_GT(RunUntilShown("02 : 57", 10), 0);
}

TEST(ChangeTimeTest, MinutesAndSeconds) {
  EXPECT_EQ(ChangeTime::GetMinute(180), (engine::Vec2{3, 0}));
  EXPECT_EQ(ChangeTime::GetMinute(59), (engine::Vec2{0, 59}));
  // -61 / 60 gives -1 with a remainder of -1, as C++ integer division does.
  EXPECT_EQ(ChangeTime::GetMinute(-61), (engine::Vec2{-1, -1}));  // truncated toward zero
  // The way back: 2 minutes and 5 seconds are 2 x 60 + 5 = 125.
  EXPECT_EQ(ChangeTime::GetSecond({2, 5}), 125);
}

}  // namespace
