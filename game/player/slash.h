// The trail that follows the hero through a jump: attached to the hero at
// take-off, detached at landing so its particles fade where they are, then
// given back to the pool, which hands the same trail to a later jump.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class Slash : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// The trail's particle effect on the same object, found on first use.
  engine::ParticleSystem* particle();

  void StartSlash(engine::Transform& parent);
  void SetColor(engine::Color color);
  void StopSlash();
  void Despawn();

 private:
  engine::Ref<engine::ParticleSystem> particleSlash;
};
