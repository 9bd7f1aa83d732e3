/*
 * Exposes the pool's give-back as a named operation without arguments; an object from no pool is
 * merely switched off.
 */
#include "game/pool/de_spawn_object.h"

#include "engine/scene/scene_object.h"
#include "game/pool/smart_pool.h"

const engine::TypeInfo& DeSpawnObject::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<DeSpawnObject>("DeSpawnObject")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("DeSpawn", &DeSpawnObject::DeSpawn);
  return info;
}

void DeSpawnObject::DeSpawn() { SmartPool::Despawn(gameObject()); }
