// The splash of a slashed fruit: particles in the fruit's colour and one of
// several crunch sounds. A pooled object.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
class AudioClip;
class AudioSource;
}  // namespace engine

class ParticleCrush : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> particle;
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  engine::Ref<engine::AudioSource> audioSource;

  void Play(engine::Color color);
};
