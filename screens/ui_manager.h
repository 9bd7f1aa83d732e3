// The screen manager: home, play, pause and game-over screens.
// The screens themselves are built with the play screens; the game
// manager's calls below are in place and do nothing yet.
#pragma once

#include "engine/scene/component.h"

class UiManager : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  void UpdateScore() {}
  void UpdateCoinPlay() {}
  void UpdateCoinShop() {}
  void ShowGameOver() {}
};
