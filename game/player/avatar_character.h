// A character's animated preview in the shop: idle, or running when chosen.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

class AvatarCharacter : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Ref<engine::Animator> anima;

  void Idle();
  void Run();
};
