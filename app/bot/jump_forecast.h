// The bot's look ahead: what a jump started now would slash, and where the
// fruit will cross the lanes soon. It replays the game's own rules on copies
// of the numbers: the hero goes straight up or down at its jump speed and
// casts its fan of vertical rays over each frame's stretch; each piece flies
// its ballistic path at the game manager's pace. Nothing in the scene is
// changed.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Scene;
}  // namespace engine

class PlayerControl;

/// A thrown piece as the forecast sees it.
struct FlyingPiece {
  engine::Vec2 position;
  engine::Vec2 velocity;
  float gravity = 0;
  float radius = 0;  // of a circle around its collider
  bool bomb = false;
};

/// The hero's jump as the forecast sees it.
struct JumpPath {
  float x = 0;          // the column the fan is centred on
  float fromY = 0;      // lane it leaves
  float toY = 0;        // lane it lands on
  float speed = 0;      // world units per second
  float fanWidth = 1;   // radiusAttack
  int rays = 3;         // rayLength
};

struct JumpOutcome {
  int fruits = 0;
  int bombs = 0;
};

/// The pieces in flight that a ray can meet (exploding bombs excluded), in
/// `out` (emptied first; its storage is reused from call to call).
void PiecesInFlight(const engine::Scene& scene, std::vector<FlyingPiece>& out);

/// The jump `hero` would make if it took off now.
JumpPath JumpFrom(const PlayerControl& hero);

/// What the jump would meet, stepping `frameTime` scaled seconds a frame;
/// `pace` is the game manager's factor on the pieces' motion. `bombMargin`
/// widens bombs, so that near misses count as hits.
JumpOutcome Forecast(const JumpPath& jump, const std::vector<FlyingPiece>& pieces, float frameTime, float pace,
                     float bombMargin);

/// The x where the earliest fruit to come down into the band between the
/// lanes will be, within `horizon` seconds; empty when none does.
std::optional<float> NextFruitCrossing(const std::vector<FlyingPiece>& pieces, float lowY, float highY,
                                       float horizon, float step, float pace);
