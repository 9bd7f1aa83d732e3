// Lets scene wiring (an animation event, a callback list) give its own
// object back to its pool.
#pragma once

#include "engine/scene/component.h"

class DeSpawnObject : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  void DeSpawn();
};
