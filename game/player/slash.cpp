#include "game/player/slash.h"

#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "game/pool/smart_pool.h"

const engine::TypeInfo& Slash::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<Slash>("Slash")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("StopSlash", &Slash::StopSlash)
                                           .Operation("Despawn", &Slash::Despawn);
  return info;
}

engine::ParticleSystem* Slash::particle() {
  if (!particleSlash) particleSlash = gameObject().GetComponent<engine::ParticleSystem>();
  return particleSlash.Get();
}

void Slash::StartSlash(engine::Transform& parent) {
  // A trail taken back from the pool may still have the give-back of an
  // earlier jump pending (the playfield was cleared while it faded) and the
  // particles of that jump; neither belongs to this one.
  CancelScheduled(&Slash::Despawn);
  gameObject().ForEachComponentInChildren<engine::ParticleSystem>(true, [](engine::ParticleSystem* p) {
    p->Clear();
    p->Play();
  });
  gameObject().SetParent(&parent.gameObject(), true);
}

void Slash::SetColor(engine::Color color) {
  if (engine::ParticleSystem* p = particle()) p->startColor = color;
}

void Slash::StopSlash() {
  gameObject().SetParent(nullptr, true);
  // The trail stays where the jump ended and emits no more; the particles of
  // the whole jump fade out before it goes back to the pool.
  gameObject().ForEachComponentInChildren<engine::ParticleSystem>(true, [](engine::ParticleSystem* p) { p->Stop(); });
  engine::ParticleSystem* p = particle();
  Schedule(&Slash::Despawn, p ? p->startLifetime.constant() : 0);
}

void Slash::Despawn() { SmartPool::Despawn(gameObject()); }
