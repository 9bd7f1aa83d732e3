/*
 * Carries out a reached tier's effect and action, skipping whichever is empty.
 */
#include "game/flow/combo_tiers.h"

#include "game/pool/smart_pool.h"

void ComboTier::ActionCombo(engine::Vec3 pointEffect) {
  if (effect) SmartPool::Spawn(effect, pointEffect, {});
  if (!action.Empty()) action.Invoke();
}

void ChainTier::ActionCombo() {
  if (!action.Empty()) action.Invoke();
}
