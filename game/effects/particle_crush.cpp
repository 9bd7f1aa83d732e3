/*
 * Plays one randomly chosen crunch and then starts the particle systems in the given colour.
 */
#include "game/effects/particle_crush.h"

#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"

const engine::TypeInfo& ParticleCrush::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<ParticleCrush>("ParticleCrush").Base(engine::Behaviour::Type());
  return info;
}

void ParticleCrush::Play(engine::Color color) {
  if (audioSource && !clips.empty()) {
    // The index stays in range only because the list is not empty and the integer Range excludes
    // its upper bound.
    audioSource->clip = clips[static_cast<size_t>(scene().random().Range(0, static_cast<int>(clips.size())))];
    audioSource->Play();
  }
  for (const auto& p : particle)
    if (p) p->startColor = color;
  for (const auto& p : particle)
    if (p) p->Play();
}
