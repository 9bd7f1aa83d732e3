// The online leaderboard panel on the service hub's scene object. Only its
// place on the hub exists so far; the panel attaches with the backend's
// leaderboard.
#pragma once

#include "engine/scene/component.h"

class MyLeaderBoard : public engine::Behaviour {
  ENGINE_REFLECTED
};
