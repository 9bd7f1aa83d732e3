// The hero's controller: lanes, jumps and the ray fan. Its behaviour is
// built with play; the game manager reads its position for combo effects.
#pragma once

#include "engine/scene/component.h"

class PlayerControl : public engine::Behaviour {
  ENGINE_REFLECTED
};
