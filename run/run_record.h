// What a run of the program counts beyond the game's own numbers: the games
// that reached game over since it started (the game manager forgets them at
// each new game), and hooks for the starts and ends of games. It sits on its
// own object in the game's scene and listens to "Play" and "GameOver"; in a
// scene without a game manager it counts nothing.
#pragma once

#include <functional>

#include "engine/scene/component.h"

class RunRecord : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  int gamesPlayed() const { return gamesPlayed_; }
  void CountGameOver() {
    ++gamesPlayed_;
    if (onGameOver) onGameOver();
  }
  void NoteGameStart() {
    if (onGameStart) onGameStart();
  }
  /// Called as each game starts ("Play"), once the game manager has begun it.
  std::function<void()> onGameStart;
  /// Called at each game over, before the game over screen posts the score.
  std::function<void()> onGameOver;

 protected:
  void Awake() override;

 private:
  int gamesPlayed_ = 0;
};
