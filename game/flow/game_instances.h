// The game's instances that its classes hand out class-wide, as found (or
// made) in a scene: the event bus and the game manager. Kept in the scene's
// session, so each scene resolves its own.
#pragma once

#include "engine/core/ref.h"

class GameEvents;
class GameManager;

struct GameInstances {
  engine::Ref<GameEvents> events;
  engine::Ref<GameManager> manager;
};
