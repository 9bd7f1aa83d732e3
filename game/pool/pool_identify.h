// Marks a scene object that came from a pool, and names that pool.
#pragma once

#include "engine/scene/component.h"

class Pool;

class PoolIdentify : public engine::Component {
  ENGINE_REFLECTED
 public:
  Pool* pool = nullptr;
};
