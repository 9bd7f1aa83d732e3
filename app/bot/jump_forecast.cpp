#include "app/bot/jump_forecast.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/scene/scene.h"
#include "game/fruit/fruit.h"
#include "game/player/player_control.h"

namespace {

/// Radius of a circle around the piece's collider in world units; 0 when
/// it has none that rays can meet.
float ReachRadius(const engine::SceneObject& object) {
  const engine::Vec3 s = object.transform().lossyScale();
  const float scale = std::max(std::fabs(s.x), std::fabs(s.y));
  if (const auto* circle = object.GetComponent<engine::CircleCollider2D>())
    return circle->enabled() ? circle->radius() * scale : 0;
  if (const auto* box = object.GetComponent<engine::BoxCollider2D>())
    return box->enabled() ? 0.5f * std::hypot(box->size().x, box->size().y) * scale : 0;
  return 0;
}

/// Whether a circle meets the vertical segment x = rayX, y in [lowY, highY].
bool Meets(engine::Vec2 centre, float radius, float rayX, float lowY, float highY) {
  const float dx = std::fabs(centre.x - rayX);
  if (dx > radius) return false;
  const float h = std::sqrt(radius * radius - dx * dx);
  return centre.y + h >= lowY && centre.y - h <= highY;
}

void Advance(FlyingPiece& p, float k) {
  p.position.x += p.velocity.x * k;
  p.position.y += p.velocity.y * k;
  p.velocity.y += p.gravity * k;
}

}  // namespace

void PiecesInFlight(const engine::Scene& scene, std::vector<FlyingPiece>& out) {
  out.clear();
  scene.ForEachObjectOfType<Fruit>([&out](const Fruit* fruit) {
    const engine::SceneObject& object = fruit->gameObject();
    const bool bomb = object.CompareTag("Boom");
    if (!bomb && !object.CompareTag("Fruit")) return;
    const float radius = ReachRadius(object);
    if (radius <= 0) return;
    out.push_back({object.transform().position().xy(), fruit->velocity, fruit->gravity, radius, bomb});
  });
}

JumpPath JumpFrom(const PlayerControl& hero) {
  const float here = hero.transform().position().y;
  const float up = hero.pointUp ? hero.pointUp->transform().position().y : here;
  const float down = hero.pointDown ? hero.pointDown->transform().position().y : here;
  return {hero.transform().position().x, here, hero.isUp ? down : up, std::fabs(hero.speedJump),
          hero.radiusAttack, hero.rayLength};
}

JumpOutcome Forecast(const JumpPath& jump, const std::vector<FlyingPiece>& pieces, float frameTime, float pace,
                     float bombMargin) {
  JumpOutcome outcome;
  if (frameTime <= 0 || jump.speed <= 0 || jump.rays < 2) return outcome;
  const float direction = jump.toY > jump.fromY ? 1.0f : -1.0f;
  const float spacing = jump.fanWidth / static_cast<float>(jump.rays - 1);
  // Pieces do not meet each other, so each is followed through the whole
  // jump on its own, on a copy, until the fan meets it.
  for (FlyingPiece p : pieces) {
    const float radius = p.radius + (p.bomb ? bombMargin : 0);
    float y = jump.fromY;
    bool met = false;
    // One more frame than the flight takes: the landing frame casts too.
    for (bool landed = false; !landed && !met;) {
      float next = y + direction * jump.speed * frameTime;
      if ((next - jump.toY) * direction >= 0) {
        next = jump.toY;
        landed = true;
      }
      const float low = std::min(y, next), high = std::max(y, next);
      Advance(p, frameTime * pace);
      for (int r = 0; r < jump.rays && !met; ++r)
        met = Meets(p.position, radius, jump.x - jump.fanWidth * 0.5f + spacing * static_cast<float>(r), low, high);
      y = next;
    }
    if (met) ++(p.bomb ? outcome.bombs : outcome.fruits);
  }
  return outcome;
}

std::optional<float> NextFruitCrossing(const std::vector<FlyingPiece>& pieces, float lowY, float highY,
                                       float horizon, float step, float pace) {
  std::optional<float> best;
  float bestTime = horizon;
  for (FlyingPiece p : pieces) {
    if (p.bomb) continue;
    for (float t = 0; t < bestTime; t += step) {
      // Coming down into the band: the part of the flight a jump can meet.
      if (p.velocity.y <= 0 && p.position.y >= lowY && p.position.y <= highY) {
        best = p.position.x;
        bestTime = t;
        break;
      }
      Advance(p, step * pace);
    }
  }
  return best;
}
