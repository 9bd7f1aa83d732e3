// Freezes an animator while play is paused (an animator on unscaled time,
// such as a bomb's explosion, would otherwise run on under the pause screen).
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

class FixPauseGame : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Ref<engine::Animator> anima;

  void Pause();
  void UnPause();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
