/*
 * Moves the game between home, play, pause and game over by combining animator flags, screen
 * roots, the time scale, GameManager and the GameEvents listeners. A game begins in StartGamePlay
 * and ends in GameOver, which the timer can trigger; ShowGameOver is a separate step that fills in
 * the results and updates the best score. BackHome and ShowGameOver each leave one piece of work
 * to run later, and StartGamePlay cancels both. Pause and UnPauseGame work with an optional
 * countdown that holds back ResumePlay.
 */
#include "screens/ui_manager.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/io/preference_store.h"
#include "engine/io/resources.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_stage.h"
#include "game/flow/time_game_play.h"
#include "game/pool/smart_pool.h"
#include "screens/ui_kit/resume_countdown.h"
#include "services/game_service.h"
#include "services/plugin_persistent.h"
#include "services/service_events.h"

namespace {

// Labels and screen roots are optional: these two helpers skip an empty reference.
void Show(const engine::Ref<engine::Text>& label, int value) {
  if (engine::Text* text = label.Get()) text->text = std::to_string(value);
}

void Switch(const engine::Ref<engine::SceneObject>& screen, bool on) {
  if (engine::SceneObject* root = screen.Get()) root->SetActive(on);
}

}  // namespace

const engine::TypeInfo& UiManager::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<UiManager>("UiManager")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("StartGamePlay", &UiManager::StartGamePlay)
                                           .Operation("RePlay", &UiManager::RePlay)
                                           .Operation("GameOver", &UiManager::GameOver)
                                           .Operation("ShowGameOver", &UiManager::ShowGameOver)
                                           .Operation("EndGameOver", &UiManager::EndGameOver)
                                           .Operation("UpdateScore", &UiManager::UpdateScore)
                                           .Operation("UpdateCoinPlay", &UiManager::UpdateCoinPlay)
                                           .Operation("UpdateCoinShop", &UiManager::UpdateCoinShop)
                                           .Operation("BackHome", &UiManager::BackHome)
                                           .Operation("DelayBackHome", &UiManager::DelayBackHome)
                                           .Operation("Pause", &UiManager::Pause)
                                           .Operation("UnPauseGame", &UiManager::UnPauseGame)
                                           .Operation("ResumePlay", &UiManager::ResumePlay)
                                           .Operation("Quit", &UiManager::Quit)
                                           .Operation("UnloadResource", &UiManager::UnloadResource);
  return info;
}

// The flags are independent of each other: setting one does not clear another, so each move must
// also clear the flag of the screen it leaves.
void UiManager::SetScreen(const char* parameter, bool on) {
  if (engine::Animator* screens = anima.Get()) screens->SetBool(parameter, on);
}

void UiManager::Awake() {
  if (TimeGamePlay* timer = timeGamePlay.Get()) timer->TimeRezo.AddListener(this, &UiManager::GameOver);
  SetScreen("home", true);
}

void UiManager::StartGamePlay() {
  // Delayed work of the previous game must not reach this one: switching the
  // content off would blank the play field, and a game-over advert would
  // cover play.
  CancelScheduled(&UiManager::DelayBackHome);
  CancelScheduled(&UiManager::EndGameOver);
  SetScreen("home", false);
  SetScreen("play", true);
  // A game can be started while the clock stands at 0 from a pause; without this line it would not
  // move.
  scene().time().SetTimeScale(1);
  Switch(gamePlayUi, true);
  Switch(homeUi, false);
  if (GameManager* gm = GameManager::Instance()) gm->PlayGame();
  // The labels read from GameManager, so they are refreshed after PlayGame and show what it has
  // set.
  UpdateScore();
  UpdateCoinPlay();
  GameEvents::TriggerEvent(GameEvent::Play);
  if (engine::AudioSource* start = audioStart.Get()) {
    start->Stop();
    start->Play();
  }
  if (TimeGamePlay* timer = timeGamePlay.Get()) timer->StartTime();
  UnloadResource();
}

// StartGamePlay leaves the game-over flag and panel alone, so a replay has to clear them itself.
void UiManager::RePlay() {
  StartGamePlay();
  SetScreen("play", true);
  SetScreen("gameOver", false);
  // The animator only scales the panel: left on, it would stay drawn over
  // the new game and its buttons would take the taps meant for play.
  Switch(gameOverUi, false);
}

// The results panel is not switched on here; that is left to ShowGameOver.
void UiManager::GameOver() {
  SetScreen("play", false);
  SetScreen("gameOver", true);
  if (GameManager* gm = GameManager::Instance()) gm->GameOver();
}

void UiManager::ShowGameOver() {
  GameManager* gm = GameManager::Instance();
  const int score = gm ? gm->Score() : 0;
  Switch(gameOverUi, true);
  Show(scoreGameOver, score);
  engine::PreferenceStore& prefs = scene().prefs();
  // Without a stored record the score itself counts as the best: a first game of 12 shows 12 and
  // stores it, and even a 0 is stored. With 30 stored, a 12 shows 30 and writes nothing, while a
  // 45 shows 45 and replaces it. The old value must be read before the new one is written.
  const bool hasBest = prefs.HasKey(const_keyBestScore);
  const int best = hasBest ? prefs.GetInt(const_keyBestScore) : score;
  // A new record shows at once, beside its "NEW BEST!" stamp.
  Show(bestScore, std::max(best, score));
  if (!hasBest || best < score) prefs.SetInt(const_keyBestScore, score);
  // The hub's game service keeps the online best score and the leaderboards' values.
  using namespace Kivo::NativePlugin;
  if (PluginPersistent* hub = PluginPersistent::Instance())
    if (GameService* service = hub->gameService.Get()) service->ReportScore(score);
  const int fruits = gm ? gm->fruit : 0;
  Show(fruit, fruits);
  Show(combo, gm ? gm->combo : 0);
  Show(coinGameOver, gm ? gm->coinLevel : 0);
  GameService::SetLeaderboardValue(LeaderboardType::HIGH_SCORE, score);
  GameService::SetLeaderboardValue(LeaderboardType::FRUIT_SLASHED, fruits);
  // The game-over event for the services goes out after a short delay, which gives StartGamePlay
  // the chance to cancel it.
  Schedule(&UiManager::EndGameOver, 0.5f);
}

void UiManager::EndGameOver() {
  // The advert entries listen for this once the ads controller exists.
  Kivo::NativePlugin::ServiceEvents::TriggerEventService(Kivo::NativePlugin::ServiceEvent::GAMEOVER);
}

// Without a GameManager the label keeps its last text, unlike the results in ShowGameOver, which
// fall back to 0.
void UiManager::UpdateScore() {
  if (const GameManager* gm = GameManager::Instance()) Show(scoreGamePlay, gm->Score());
}

void UiManager::UpdateCoinPlay() {
  if (const GameManager* gm = GameManager::Instance()) Show(coinGamePlay, gm->coinLevel);
}

void UiManager::UpdateCoinShop() {
  if (const GameManager* gm = GameManager::Instance()) Show(coinShop, gm->coinTotal);
}

// Play, pause and game over can all lead here, so it clears all three flags and not just that of
// the screen being left. The stage object stays on until DelayBackHome runs.
void UiManager::BackHome() {
  SmartPool::ReturnPoolAll();
  // Leaving a game in progress ends it: nothing may be thrown on the home
  // screen, whatever power-up was running.
  if (GameManager* gm = GameManager::Instance()) gm->isPlaying = false;
  scene().time().SetTimeScale(1);
  GameEvents::TriggerEvent(GameEvent::BackHome);
  Schedule(&UiManager::DelayBackHome, 1);
  // Ends the routines the timer is running, so that none of them goes on behind the home screen.
  if (TimeGamePlay* timer = timeGamePlay.Get()) timer->StopAllRoutines();
  Switch(gameOverUi, false);
  Switch(gamePlayUi, false);
  Switch(homeUi, true);
  SetScreen("home", true);
  SetScreen("play", false);
  SetScreen("pause", false);
  SetScreen("gameOver", false);
  UnloadResource();
}

void UiManager::DelayBackHome() {
  if (GameManager* gm = GameManager::Instance())
    if (GameStage* stage = gm->stage.Get()) stage->gameObject().SetActive(false);
}

void UiManager::Pause() {
  // Paused again during the count after a resume: the same pause goes on.
  if (ResumeCountdown* countdown = resumeCountdown.Get(); countdown && countdown->Cancel()) {
    // The time scale is still 0 during the count, so going on below would set currentPause, and
    // the next resume would leave the game stopped. The Pause event is not repeated either, as no
    // UnPause has gone out since the first.
    SetScreen("pause", true);
    return;
  }
  engine::Time& time = scene().time();
  // Records whether the clock already stood still, so it must be read before the next line sets it
  // to 0. Pausing at scale 1 gives false, and ResumePlay sets 1 again; pausing at 0 gives true,
  // and ResumePlay leaves the clock stopped.
  currentPause = time.timeScale() == 0;
  time.SetTimeScale(0);
  SetScreen("pause", true);
  GameEvents::TriggerEvent(GameEvent::Pause);
}

// The pause screen goes at once, but with a countdown the clock and the UnPause event wait. Begin
// returns immediately, so the countdown's done has to lead to ResumePlay for play to go on.
void UiManager::UnPauseGame() {
  SetScreen("pause", false);
  if (ResumeCountdown* countdown = resumeCountdown.Get()) {
    countdown->Begin();
    return;
  }
  ResumePlay();
}

// The UnPause event goes out even when the clock is left at 0.
void UiManager::ResumePlay() {
  if (!currentPause) scene().time().SetTimeScale(1);
  GameEvents::TriggerEvent(GameEvent::UnPause);
}

void UiManager::Quit() {
  if (engine::Application* application = scene().Service<engine::Application>()) application->Quit();
}

// StartGamePlay and BackHome call this last, after the screens have changed over, so that assets
// only the old screen used can be let go.
void UiManager::UnloadResource() {
  if (engine::Resources* resources = scene().Service<engine::Resources>()) resources->UnloadUnusedAssets();
}
