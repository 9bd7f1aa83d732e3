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

void Slash::Start() {
  // Every trail instance is removed from the scene shortly after its first
  // frame; the pool skips removed spares and makes a fresh one.
  scene().Destroy(gameObject(), 0.2f);
}

void Slash::StartSlash(engine::Transform& parent) { gameObject().SetParent(&parent.gameObject(), true); }

void Slash::SetColor(engine::Color color) {
  if (engine::ParticleSystem* p = particle()) p->startColor = color;
}

void Slash::StopSlash() {
  gameObject().SetParent(nullptr, true);
  engine::ParticleSystem* p = particle();
  Schedule("Despawn", p ? p->startLifetime.constant() : 0);
}

void Slash::Despawn() { SmartPool::Despawn(gameObject()); }
