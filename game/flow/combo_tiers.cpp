/*
 * Spawns a tier's effect where one is set and invokes its callbacks if any.
 */
#include "game/flow/combo_tiers.h"

#include "game/pool/smart_pool.h"

void ComboManager::ActionCombo(engine::Vec3 pointEffect) {
  if (effect) SmartPool::Spawn(effect, pointEffect, {});
  if (!action.Empty()) action.Invoke();
}

void ComboXCoin::ActionCombo() {
  if (!action.Empty()) action.Invoke();
}
