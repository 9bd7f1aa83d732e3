// What the screens show of the game in progress, as the game manager tells
// them: a figure that changed, and the game's end. The screens' manager
// (UiManager) is the one in the scene; the rules know no screen.
#pragma once

#include "engine/scene/component.h"

class GameDisplay : public engine::Behaviour {
 public:
  /// The game is over: the game-over screen comes in.
  virtual void ShowGameOver() = 0;
  /// The score of the game in progress changed.
  virtual void UpdateScore() = 0;
  /// The coins of the game in progress changed.
  virtual void UpdateCoinPlay() = 0;
  /// The coin bank changed.
  virtual void UpdateCoinShop() = 0;
};
