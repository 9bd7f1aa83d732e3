/*
 * Takes UiManager through starting, pausing, resuming, losing, replaying and going home, and
 * checks what each step does to the rest of the game. SetUp wires a small scene by hand, in which
 * UiManager, GameManager, the clock and the content loader refer to each other. The tests call
 * UiManager's methods as buttons would, let scene time run, then read the animator's flags, the
 * active screens, the time scale, the clock and the stored best score. Events are caught by a
 * small listener that counts them. Waits end slightly before or after a deadline, so that no check
 * falls on the very frame of a change.
 */
#include "screens/ui_manager.h"
#include "screens/ui_kit/resume_countdown.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/anim/animator.h"
#include "engine/io/preference_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "game/flow/time_game_play.h"
#include "game/pool/smart_pool.h"
#include "screens/load_game_play.h"
#include "services/service_events.h"
#include "tests/support/test_scene.h"

namespace {

/// Counts the events it hears.
class Ear : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  int heard = 0;
  void Hear() { ++heard; }
};

// The static is built once, on the first call, and the same description is returned from then on.
const engine::TypeInfo& Ear::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<Ear>("Ear").Base(engine::Behaviour::Type());
  return info;
}

struct UiManagerTest : ::testing::Test {
  testing_support::TestScene t;
  UiManager* ui = nullptr;
  GameManager* gm = nullptr;
  TimeGamePlay* clock = nullptr;
  engine::Animator* screens = nullptr;
  LoadGamePlay* loader = nullptr;
  engine::Text* bestText = nullptr;
  engine::Text* scoreText = nullptr;
  engine::SceneObject* home = nullptr;
  engine::SceneObject* play = nullptr;
  engine::SceneObject* over = nullptr;
  engine::ObjectTemplate piece{"Piece", {}};

  engine::Text& Label(const char* name) {
    auto& o = t.scene.CreateObject(name);
    engine::UiRect(o);
    return o.AddComponent<engine::Text>();
  }

  void SetUp() override {
    // Stays open until SetUp returns, by which time the references assigned below are all in
    // place.
    engine::Scene::BuildScope scope(t.scene);
    t.scene.CreateObject("GameEvents").AddComponent<GameEvents>();
    auto& content = t.scene.CreateObject("LoadGamePlay");
    loader = &content.AddComponent<LoadGamePlay>();
    // Iterates over pointers so that push_back reaches the loader's own lists; each gets one
    // object, so none is empty when a game starts.
    for (auto* list : {&loader->players, &loader->backGrounds, &loader->BridgeUp, &loader->BridgeDown})
      list->push_back(&t.scene.CreateObject("art", &content));
    clock = &t.scene.CreateObject("Clock").AddComponent<TimeGamePlay>();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->Bool("home").Bool("play").Bool("pause").Bool("gameOver").State("screens", nullptr);
    screens = &t.scene.CreateObject("Canvas").AddComponent<engine::Animator>();
    screens->runtimeAnimatorController = controller;
    home = &t.scene.CreateObject("Home");
    play = &t.scene.CreateObject("Play");
    over = &t.scene.CreateObject("Over");
    // Home is left on and the other two off, the arrangement that the first test starts from.
    play->SetActive(false);
    over->SetActive(false);

    ui = &t.scene.CreateObject("UiManager").AddComponent<UiManager>();
    ui->timeGamePlay = clock;
    ui->anima = screens;
    ui->homeUi = home;
    ui->gamePlayUi = play;
    ui->gameOverUi = over;
    scoreText = &Label("ScoreOver");
    bestText = &Label("Best");
    ui->scoreGameOver = scoreText;
    ui->bestScore = bestText;
    gm = &t.scene.CreateObject("GameManager").AddComponent<GameManager>();
    gm->screens = ui;
    gm->stage = loader;
    gm->defaultSetting.scaleTimeSmooth = 1;  // one clock tick per second
  }

  /// Plays a game that scores `score`, to its game over.
  void PlayTo(int score) {
    ui->StartGamePlay();
    // Has to follow the start, since a new game counts from zero: the second best-score case shows
    // 80, not 30 + 80.
    gm->AddScore(score);
    ui->GameOver();
  }

  std::optional<int> StoredBest() {
    // Asks for the key first, so that a best score never stored is told apart from a stored 0.
    if (!t.prefs.HasKey(UiManager::const_keyBestScore)) return std::nullopt;
    return t.prefs.GetInt(UiManager::const_keyBestScore);
  }
};

TEST_F(UiManagerTest, AtCreationShowsHomeAndEndsTheGameWhenTheClockRunsOut) {
  EXPECT_TRUE(screens->GetBool("home"));
  ui->StartGamePlay();
  EXPECT_FALSE(screens->GetBool("home"));
  EXPECT_TRUE(screens->GetBool("play"));
  EXPECT_TRUE(play->activeSelf());
  EXPECT_FALSE(home->activeSelf());
  EXPECT_TRUE(loader->gameObject().activeSelf());
  // Brings on the game over directly, without running the clock's 180 ticks.
  clock->Rezo();
  EXPECT_FALSE(screens->GetBool("play"));
  EXPECT_TRUE(screens->GetBool("gameOver"));
  EXPECT_TRUE(over->activeSelf());
  EXPECT_FALSE(gm->isPlaying);
}

TEST_F(UiManagerTest, BestScoreShowsTheHighestIncludingThisGameAndKeepsIt) {
  struct Case {
    std::optional<int> stored;
    int score;
    const char* shown;
    int storedAfter;
  };
  const Case cases[] = {
      {std::nullopt, 30, "30", 30},  // first game over ever
      {50, 80, "80", 80},            // a new record shows at once, beside its stamp
      {80, 80, "80", 80},            // an equal score changes nothing
      {80, 20, "80", 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    // Written before each game, so that a case does not depend on what the one before it stored.
    if (c.stored) t.prefs.SetInt(UiManager::const_keyBestScore, *c.stored);
    else t.prefs.DeleteKey(UiManager::const_keyBestScore);
    PlayTo(c.score);
    EXPECT_EQ(scoreText->text, std::to_string(c.score));
    EXPECT_EQ(bestText->text, c.shown);
    // An empty optional equals no int, so a missing key fails the check.
    EXPECT_EQ(StoredBest(), c.storedAfter);
  }
  // Nothing is set beforehand: the 80 left by the last case has to survive a game of 10.
  PlayTo(10);
  EXPECT_EQ(bestText->text, "80");
}

TEST_F(UiManagerTest, ResumeRestoresTheTimeScaleThePauseFound) {
  auto& ear = t.scene.CreateObject("Ear").AddComponent<Ear>();
  GameEvents::StartListening(GameEvent::UnPause, &ear, &Ear::Hear);
  ui->StartGamePlay();

  ui->Pause();
  EXPECT_EQ(t.scene.time().timeScale(), 0);
  EXPECT_TRUE(screens->GetBool("pause"));
  ui->UnPauseGame();
  EXPECT_EQ(t.scene.time().timeScale(), 1);

  // The pause now finds 0, so resuming has to give back 0. Always restoring 1 would pass the first
  // half of this test and fail here.
  t.scene.time().SetTimeScale(0);  // a bomb is going off
  ui->Pause();
  ui->UnPauseGame();
  EXPECT_EQ(t.scene.time().timeScale(), 0);
  EXPECT_FALSE(screens->GetBool("pause"));
  // One for each resume, the one that leaves time standing still included.
  EXPECT_EQ(ear.heard, 2);
}

// The 3-2-1: play stays paused (time still, no UnPause) until the count
// ends; a pause during the count is the same pause going on, so the time
// scale the first pause found is the one given back.
TEST_F(UiManagerTest, ResumeWithTheCountdownPlaysOnOnlyWhenItEnds) {
  auto& ear = t.scene.CreateObject("Ear").AddComponent<Ear>();
  GameEvents::StartListening(GameEvent::UnPause, &ear, &Ear::Hear);
  auto& countdown = t.scene.CreateObject("Countdown").AddComponent<ResumeCountdown>();
  // The method is given by name in a string, so renaming ResumePlay would not be caught by the
  // compiler here.
  countdown.done.AddListener(ui, "ResumePlay");
  ui->resumeCountdown = &countdown;
  ui->StartGamePlay();

  ui->Pause();
  ui->UnPauseGame();
  EXPECT_FALSE(screens->GetBool("pause"));
  // Three numbers in 2.4 s are 0.8 s each, so after 2 s the 3 and the 2 are over and 1 is showing.
  // The count moves although the time scale is 0.
  t.Run(static_cast<int>(2 * 60));  // 2 of the 2.4 s
  EXPECT_TRUE(countdown.counting());
  EXPECT_EQ(countdown.shown(), 1);
  EXPECT_EQ(t.scene.time().timeScale(), 0);
  EXPECT_EQ(ear.heard, 0);

  // The time scale is already 0 at this point. If this pause recorded it as the scale to restore,
  // the 1 expected at the end would never come back.
  ui->Pause();  // again, during the count
  EXPECT_FALSE(countdown.counting());
  EXPECT_TRUE(screens->GetBool("pause"));
  // With the 2 s before it this makes 3 s, past the 2.4 s at which a count still running would
  // have ended and sent UnPause.
  t.Run(60);
  EXPECT_EQ(ear.heard, 0);
  ui->UnPauseGame();
  EXPECT_EQ(countdown.shown(), 3);  // the count starts over
  // 150 frames, just past the 144 that 2.4 s take.
  t.Run(static_cast<int>(2.5f * 60));
  EXPECT_FALSE(countdown.counting());
  EXPECT_EQ(t.scene.time().timeScale(), 1);
  EXPECT_EQ(ear.heard, 1);
}

TEST_F(UiManagerTest, PauseFreezesTheClock) {
  ui->StartGamePlay();
  // Two ticks take the clock from 180 to 178, and the extra 0.05 s keeps clear of the tick itself.
  // The 5 s of pause add nothing, and one more second gives 177.
  t.RunSeconds(2.05f);
  ui->Pause();
  t.RunSeconds(5);
  EXPECT_EQ(clock->currentTimeValue(), 178);
  ui->UnPauseGame();
  t.RunSeconds(1);
  EXPECT_EQ(clock->currentTimeValue(), 177);
}

TEST_F(UiManagerTest, BackHomeFromPauseClearsThePlayfieldAndSwitchesTheLoaderOffASecondLater) {
  ui->StartGamePlay();
  // The test never hands this object to UiManager, so going home has to find it through the pool.
  engine::SceneObject& thrown = SmartPool::Spawn(&piece, {});
  t.RunSeconds(3.05f);
  ui->Pause();
  ui->BackHome();

  EXPECT_EQ(t.scene.time().timeScale(), 1);
  EXPECT_FALSE(thrown.activeSelf());
  EXPECT_TRUE(screens->GetBool("home"));
  EXPECT_FALSE(screens->GetBool("play"));
  EXPECT_FALSE(screens->GetBool("pause"));
  EXPECT_FALSE(screens->GetBool("gameOver"));
  EXPECT_TRUE(home->activeSelf());
  EXPECT_FALSE(play->activeSelf());
  EXPECT_FALSE(over->activeSelf());

  // Together with the next wait this brackets the one-second delay: still on at 0.9 s, off at 1.1
  // s.
  t.RunSeconds(0.9f);
  EXPECT_TRUE(loader->gameObject().activeSelf());
  t.RunSeconds(0.2f);
  EXPECT_FALSE(loader->gameObject().activeSelf());
  // A clock still running would be down to about 173 by now.
  t.RunSeconds(3);
  EXPECT_EQ(clock->currentTimeValue(), 177);  // the countdown stopped where it was
}

TEST_F(UiManagerTest, ReplayFromGameOverStartsAgainAtOnce) {
  PlayTo(40);
  ui->RePlay();
  EXPECT_EQ(gm->Score(), 0);
  EXPECT_TRUE(gm->isPlaying);
  EXPECT_TRUE(screens->GetBool("play"));
  EXPECT_FALSE(screens->GetBool("gameOver"));
  // No frame has run since RePlay, so the clock was reset within the call.
  EXPECT_EQ(clock->currentTimeValue(), 180);
}

TEST_F(UiManagerTest, GameOverServiceEventComesHalfASecondOfScaledTimeAfterTheGameOverScreen) {
  auto& ear = t.scene.CreateObject("Ear").AddComponent<Ear>();
  Kivo::NativePlugin::ServiceEvents::StartListening(Kivo::NativePlugin::ServiceEvent::GAMEOVER, &ear, &Ear::Hear);
  for (float scale : {1.0f, 0.25f, 0.0f}) {
    SCOPED_TRACE(scale);
    // One listener serves all three rounds, so its count starts over in each.
    ear.heard = 0;
    PlayTo(5);
    // Set after the game over, so the delay has begun but none of it has passed yet.
    t.scene.time().SetTimeScale(scale);
    // 0.5 s of scaled time takes 0.5 s at scale 1 and 2 s at scale 0.25. At 0 it would never end,
    // so 3 s is just a wait long enough to show that.
    const float due = scale > 0 ? 0.5f / scale : 3;  // at scale 0 it waits
    t.RunSeconds(due - 0.05f);
    EXPECT_EQ(ear.heard, 0);
    t.scene.time().SetTimeScale(scale > 0 ? scale : 1);
    // At 0.25 the first wait gives 1.95 * 0.25 = 0.4875 s and this one brings it to 0.5125 s.
    // After scale 0 nothing has been counted, so the full half second is still to run, now at
    // scale 1.
    t.RunSeconds(scale > 0 ? 0.1f : 0.55f);
    EXPECT_EQ(ear.heard, 1);
  }
}

}  // namespace
