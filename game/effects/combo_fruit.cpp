/*
 * Tints the picture and schedules its own return to the pool; the spawner must call StartEffect,
 * since only that starts the timer here.
 */
#include "game/effects/combo_fruit.h"

#include "engine/render/sprite_renderer.h"
#include "game/pool/smart_pool.h"

const engine::TypeInfo& ComboFruit::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ComboFruit>("ComboFruit")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("StartEffect", &ComboFruit::StartEffect)
                                           .Operation("Despawn", &ComboFruit::Despawn);
  return info;
}

void ComboFruit::StartEffect(engine::Color colo) {
  // Without a renderer only the tint is skipped; the return is still scheduled.
  if (render) render->color = colo;
  Schedule(&ComboFruit::Despawn, timeLife);
}

void ComboFruit::Despawn() { SmartPool::Despawn(gameObject()); }
