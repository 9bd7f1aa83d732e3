// A combo picture ("GREAT!") tinted in the slashed fruit's colour, shown for
// a short while. A pooled object.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class SpriteRenderer;
}

class ComboFruit : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  float timeLife = 1.5f;
  engine::Ref<engine::SpriteRenderer> render;

  void StartEffect(engine::Color colo);
  void Despawn();
};
