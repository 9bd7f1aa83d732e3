// The screen manager: moves the player between the home, play, pause and
// game-over screens, by switching the screens' root objects and by setting
// the screen animator's bool parameters "home", "play", "pause" and
// "gameOver" (whose states show, hide and animate the screens). A game
// starts here (StartGamePlay), its figures are shown and the best score is
// kept here ("BestScore"), and play is paused, resumed and left from here,
// and the game is quit. A resume goes through the 3-2-1 countdown when the
// scene has one: play goes on at its end (ResumePlay).
// Buttons reach the parameterless operations by name.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "game/flow/game_display.h"

namespace engine {
class Animator;
class AudioSource;
class Text;
}  // namespace engine

class ResumeCountdown;
class TimeGamePlay;

class UiManager : public GameDisplay {
  ENGINE_REFLECTED
 public:
  static constexpr const char* const_keyBestScore = "BestScore";

  engine::Ref<engine::Text> scoreGamePlay;
  engine::Ref<engine::Text> coinGamePlay;
  engine::Ref<engine::Text> coinShop;
  engine::Ref<engine::Text> scoreGameOver;
  engine::Ref<engine::Text> bestScore;
  engine::Ref<engine::Text> fruit;
  engine::Ref<engine::Text> combo;
  engine::Ref<engine::Text> coinGameOver;
  engine::Ref<TimeGamePlay> timeGamePlay;
  engine::Ref<engine::SceneObject> gamePlayUi;
  engine::Ref<engine::SceneObject> homeUi;
  engine::Ref<engine::SceneObject> gameOverUi;
  engine::Ref<engine::AudioSource> audioStart;
  engine::Ref<engine::Animator> anima;
  engine::Ref<ResumeCountdown> resumeCountdown;

  void StartGamePlay();
  void RePlay();
  void GameOver();
  void ShowGameOver() override;
  void EndGameOver();
  void UpdateScore() override;
  void UpdateCoinPlay() override;
  void UpdateCoinShop() override;
  void BackHome();
  void DelayBackHome();
  void Pause();
  void UnPauseGame();
  void ResumePlay();
  void Quit();
  void UnloadResource();

 protected:
  void Awake() override;

 private:
  void SetScreen(const char* parameter, bool on);

  bool currentPause = false;  // time was already stopped when the last pause began
};
