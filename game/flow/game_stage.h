// The hero and the place of the next game, switched on as it begins. The
// screens' loader (LoadGamePlay) is the one in the scene, and it knows the
// shop's choice; the rules know neither.
#pragma once

#include "engine/scene/component.h"

class GameStage : public engine::Behaviour {
 public:
  /// Switches on the chosen hero and place, and the others off.
  virtual void LoadChosenHeroAndPlace() = 0;
};
