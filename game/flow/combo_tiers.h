// The two tier lists of the game manager: fruit-count tiers (fruits slashed
// in one jump) and chain tiers (consecutive fruitful jumps), which set the
// coin multiplier. Lists are kept in rising order of `hit`.
#pragma once

#include <memory>

#include "engine/core/callback_list.h"
#include "engine/core/math.h"
#include "engine/scene/object_template.h"

namespace engine {
struct Sprite;
}

/// A fruit-count tier.
struct ComboTier {
  int hit = 0;
  const engine::ObjectTemplate* effect = nullptr;  // spawned from the pool when reached; may be empty
  engine::CallbackList<> action;                    // may be empty

  void ActionCombo(engine::Vec3 pointEffect);
};

/// A chain tier.
struct ChainTier {
  int hit = 0;
  int xCombo = 0;  // the coin multiplier it grants
  std::shared_ptr<engine::Sprite> effect;  // the badge picture
  engine::CallbackList<> action;

  void ActionCombo();
};
