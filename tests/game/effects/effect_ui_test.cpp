// The power-up display: its look per power-up, its countdown in whole
// seconds, what hides it, and its closing blink left out for reduced motion.
#include "game/effects/effect_ui.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/game_events.h"
#include "tests/support/test_scene.h"

namespace {

// Builds one display by hand with its parts wired up, so a test can start it with a call or an
// event and read the outcome from the glow, title, animator, sound and marker. The raw pointers
// lead into the scene held by `t` and are set anew in SetUp.
struct EffectUiTest : ::testing::Test {
  testing_support::TestScene t;
  EffectUi* ui = nullptr;
  engine::Animator* anima = nullptr;
  engine::SceneObject* marker = nullptr;
  std::shared_ptr<engine::AudioClip> start = std::make_shared<engine::AudioClip>("powerup_start", 0.5, nullptr);
  std::shared_ptr<engine::AudioClip> end = std::make_shared<engine::AudioClip>("powerup_end", 0.5, nullptr);

  void SetUp() override {
    // The bus is placed first because using a missing one creates it and logs an error.
    t.scene.CreateObject("GameEvents").AddComponent<GameEvents>();
    auto& obj = t.scene.CreateObject("EffectUi");
    auto& glow = obj.AddComponent<engine::SpriteRenderer>();
    // The glow starts switched off, so Showing() is false until a power-up turns it on.
    glow.SetEnabled(false);
    auto& title = t.scene.CreateObject("Title", &obj).AddComponent<engine::SpriteRenderer>();
    // The display's states, so a test can see which trigger was set when.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->Trigger("start").Trigger("effectDestroy");
    controller->State("hidden", nullptr).State("showing", nullptr).State("closing", nullptr);
    controller->Transition({"", "showing", {{engine::AnimatorConditionMode::If, "start"}}});
    // "closing" can be entered from "showing" alone, so seeing it proves that effectDestroy was
    // set after start.
    controller->Transition({"showing", "closing", {{engine::AnimatorConditionMode::If, "effectDestroy"}}});
    anima = &obj.AddComponent<engine::Animator>();
    anima->runtimeAnimatorController = controller;
    auto& sound = obj.AddComponent<engine::AudioSource>();  // plays its clip whenever switched on
    marker = &t.scene.CreateObject("x2", &obj);
    marker->SetActive(false);

    ui = &obj.AddComponent<EffectUi>();
    ui->render = &glow;
    ui->textCombo = &title;
    ui->anima = anima;
    ui->audioSource = &sound;
    ui->clipStart = start;
    ui->clipEnd = end;
    ui->doubleScore = marker;
    // One look per power-up, numbered from 1: StartEffect(3, ...) uses effectColor[2], while 0 and
    // 4 have no entry. Each sprite is a separate object, so comparing pointers tells the looks
    // apart.
    for (auto rgb : {engine::Color::Rgba8(255, 200, 0), engine::Color::Rgba8(80, 200, 255),
                     engine::Color::Rgba8(255, 60, 160)})
      ui->effectColor.push_back({rgb, std::make_shared<engine::Sprite>()});
  }
  bool Showing() const { return ui->render->enabled(); }
  std::string State() const { return anima->GetCurrentAnimatorStateInfo(0).name; }
  /// Runs to `seconds` after the start of the test's power-up.
  void RunTo(float seconds) {
    // Runs just the difference from the last call, so RunTo(6.1f) after RunTo(5.9f) advances 0.2
    // s. Times must rise within a test, and a test that mixes in t.RunSeconds would leave
    // `elapsed` behind.
    t.RunSeconds(seconds - elapsed);
    elapsed = seconds;
  }
  float elapsed = 0;
};

// The steps lie 4, 3 and 1 seconds before the nominal length of 10 s. Each is sampled 0.1 s before
// or after its whole second, which leaves room for the frame on which the countdown steps.
TEST_F(EffectUiTest, FreezeAtDefaultsClosesAtSixSoundsTheEndAtSevenAndHidesAtNine) {
  ui->Freeze();  // no game manager: the default length of 10 s
  EXPECT_TRUE(Showing());
  EXPECT_EQ(ui->render->color, ui->effectColor[1].color);
  EXPECT_EQ(ui->textCombo->sprite, ui->effectColor[1].sprite);
  EXPECT_EQ(ui->audioSource->clip, start);
  EXPECT_TRUE(ui->audioSource->isPlaying());
  EXPECT_FALSE(marker->activeSelf());
  RunTo(0.1f);
  EXPECT_EQ(State(), "showing");

  RunTo(5.9f);
  EXPECT_EQ(State(), "showing");
  RunTo(6.1f);
  EXPECT_EQ(State(), "closing");
  EXPECT_EQ(ui->audioSource->clip, start);
  RunTo(7.1f);
  EXPECT_EQ(ui->audioSource->clip, end);
  EXPECT_TRUE(ui->audioSource->isPlaying());
  RunTo(8.9f);
  EXPECT_TRUE(Showing());
  RunTo(9.1f);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(ui->textCombo->sprite, nullptr);
  EXPECT_EQ(ui->time, 0);
}

TEST_F(EffectUiTest, WithReducedMotionItClosesWithoutTheBlinkAndStillHidesOnTime) {
  // The preference is set before the power-up starts. With it on, the animator stays in "showing"
  // after second 6, while the end sound and the hiding keep their times.
  t.prefs.SetInt("ReducedMotion", 1);
  ui->Freeze();
  RunTo(6.1f);
  EXPECT_EQ(State(), "showing");
  RunTo(7.1f);
  EXPECT_EQ(ui->audioSource->clip, end);
  RunTo(9.1f);
  EXPECT_FALSE(Showing());
}

TEST_F(EffectUiTest, DoubleScoreShowsItsMarkerUntilTheDisplayHides) {
  ui->DoubleScore();
  EXPECT_EQ(ui->render->color, ui->effectColor[0].color);
  EXPECT_TRUE(marker->activeSelf());
  RunTo(8.9f);
  EXPECT_TRUE(marker->activeSelf());
  RunTo(9.1f);
  EXPECT_FALSE(marker->activeSelf());
}

TEST_F(EffectUiTest, ABombTheEndOfAGameOrTheWayHomeHidesItAtOnceAndStopsTheCountdown) {
  // The same display is reused for the three events, so each round also proves that it can start
  // again after being hidden early.
  for (GameEvent event : {GameEvent::Boom, GameEvent::GameOver, GameEvent::BackHome}) {
    SCOPED_TRACE(engine::EnumName(event));
    ui->DoubleScore();
    t.RunSeconds(2);
    GameEvents::TriggerEvent(event);
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(marker->activeSelf());
    const float left = ui->time;
    // Ten seconds go past the points where the end sound and the hiding would have come, so an
    // unchanged time and the start clip show that no countdown is left running.
    t.RunSeconds(10);
    EXPECT_EQ(ui->time, left);  // the countdown stopped
    EXPECT_EQ(ui->audioSource->clip, start);
  }
}

TEST_F(EffectUiTest, ALengthOfZeroShowsThePowerUpWithoutEverHidingIt) {
  ui->StartEffect(3, 0);
  EXPECT_TRUE(Showing());
  EXPECT_EQ(ui->render->color, ui->effectColor[2].color);
  // 20 s is twice the default length, so a zero that fell back to the default would have hidden
  // the display by now. With no countdown, StopEffect is what hides it.
  t.RunSeconds(20);
  EXPECT_TRUE(Showing());
  ui->StopEffect();
  EXPECT_FALSE(Showing());
}

TEST_F(EffectUiTest, APowerUpWithoutALookIsReportedAndShowsNothing) {
  engine::Log::Capture log;
  // 4 is one past the three looks and 0 is one before the first, so both ends of the range are
  // covered. Each bad number logs its own error and leaves the glow off.
  ui->StartEffect(4, 10);
  ui->StartEffect(0, 10);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "no look for power-up"), 2u);
  EXPECT_FALSE(Showing());
}

TEST_F(EffectUiTest, TheCountdownHaltsWhileTimeStandsStill) {
  ui->Frenzy();
  t.RunSeconds(3);
  t.scene.time().SetTimeScale(0);
  t.RunSeconds(30);
  EXPECT_TRUE(Showing());
  t.scene.time().SetTimeScale(1);
  // 3 s before the halt and 5.9 s after it make 8.9 s of game time, just short of hiding at 9. The
  // 30 s at time scale 0 do not count, and the last 0.2 s crosses the mark.
  t.RunSeconds(5.9f);
  EXPECT_TRUE(Showing());
  t.RunSeconds(0.2f);
  EXPECT_FALSE(Showing());
}

}  // namespace
