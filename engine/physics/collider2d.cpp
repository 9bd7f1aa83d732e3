/*
 * Registers colliders with the scene's physics world and turns their settings into Box2D shapes.
 * Attaching looks up the PhysicsWorld service, which stores itself in the collider; setters then
 * report to it through a change counter, and the world rebuilds what differs when it next syncs.
 * Shapes are made on the world's request from the object's world scale, and the caller owns the
 * result.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace engine {

const TypeInfo& Collider2D::Type() {
  static const TypeInfo info = TypeInfo::Describe<Collider2D>("engine.Collider2D").Base(Component::Type());
  return info;
}

const TypeInfo& CircleCollider2D::Type() {
  static const TypeInfo info =
      TypeInfo::Describe<CircleCollider2D>("engine.CircleCollider2D").Base(Collider2D::Type());
  return info;
}

const TypeInfo& BoxCollider2D::Type() {
  static const TypeInfo info = TypeInfo::Describe<BoxCollider2D>("engine.BoxCollider2D").Base(Collider2D::Type());
  return info;
}

namespace {

// Shapes smaller than this are not built: an object scaled down to nothing
// has nothing to hit, and Box2D cannot compute a mass for it.
constexpr float kMinExtent = 1e-4f;


}  // namespace

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

bool Collider2D::IsActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Collider2D::Changed() {
  if (world_) world_->NoteChange();
}

void Collider2D::OnAttached() {
  if (auto* world = scene().Service<PhysicsWorld>()) world->Add(*this);
  else Log::Warning("Collider on '" + gameObject().name() + "' is in a scene without a physics world: nothing can hit it");
}

void Collider2D::OnDetached() {
  if (world_) world_->Remove(*this);
}

void Collider2D::OnValidate() {
  if (world_) world_->Prepare(*this);
}

void Collider2D::OnRenewed() {
  // The world meets its shapes in the order made, which ties among hits follow.
  if (PhysicsWorld* world = world_) {
    // Removing and adding again puts the collider last in the world's list. The local copy of the
    // pointer is needed because Remove clears world_.
    world->Remove(*this);
    world->Add(*this);
  }
}

std::unique_ptr<b2Shape> CircleCollider2D::MakeShape(Vec2 scale) const {
  // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 at scale (2, -3) gives
  // 1.5.
  const float r = radius_ * std::max(std::abs(scale.x), std::abs(scale.y));
  // Written as a negated comparison so that a NaN radius is refused too.
  if (!(r >= kMinExtent)) return nullptr;
  auto circle = std::make_unique<b2CircleShape>();
  circle->m_p = {offset().x * scale.x, offset().y * scale.y};
  circle->m_radius = r;
  return circle;
}

std::unique_ptr<b2Shape> BoxCollider2D::MakeShape(Vec2 scale) const {
  // SetAsBox takes half extents: size 1 by 1 at scale (2, -4) gives 1 and 2. The offset below
  // keeps the scale's sign, so a mirrored object mirrors its offset.
  const float hx = size_.x * std::abs(scale.x) / 2, hy = size_.y * std::abs(scale.y) / 2;
  if (!(hx >= kMinExtent && hy >= kMinExtent)) return nullptr;
  auto box = std::make_unique<b2PolygonShape>();
  box->SetAsBox(hx, hy, {offset().x * scale.x, offset().y * scale.y}, 0.0f);
  return box;
}

}  // namespace engine
