// Taps drive one hero: a tap on the left half of the screen turns it about
// while it runs, a tap on the right half asks it to jump (the hero's rule
// says when: at once, at the landing, or not at all). Only touches in the
// frame they began count, and none while a UI element is selected. It is on
// during a game that is not paused.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

class PlayerControl;

class InputControl : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Ref<PlayerControl> playerMovement;

  void Active();
  void DeControl();

 protected:
  void Awake() override;
  void Update() override;
};
