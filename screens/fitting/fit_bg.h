// Stretches its object's sprite over the area the main camera shows, once,
// before its first frame (z scale forced to 1). Without a sprite renderer
// it does nothing.
#pragma once

#include "engine/scene/component.h"

class FitBG : public engine::Behaviour {
  ENGINE_REFLECTED

 protected:
  void Start() override;
};
