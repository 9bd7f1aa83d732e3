// The two lanes' running animation: a lane runs while the hero runs on it
// and stops while the hero is away or the game has ended.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

class Platform : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Ref<engine::Animator> upPlatform;
  engine::Ref<engine::Animator> downPlatform;

  void JumpUp();    // the hero leaves the upper lane
  void JumpDown();  // the hero leaves the lower lane
  void RunUp();     // the hero lands on the upper lane
  void RunDown();   // the hero lands on the lower lane
  void StopAll();
};
