// The main camera's shake while a bomb explodes ("boom" on its animator),
// left out when the player asked for reduced motion.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

class CameraControl : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Ref<engine::Animator> anima;

  void StartBoom();
  void StopBoom();
};
