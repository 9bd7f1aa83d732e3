// The power-up display (glow, title and countdown of a running power-up).
// Its display is built with the play screens; the game manager's calls below
// are in place and do nothing yet.
#pragma once

#include "engine/scene/component.h"

class EffectUi : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  void Freeze() {}
  void Frenzy() {}
  void DoubleScore() {}
};
