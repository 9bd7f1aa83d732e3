/*
 * Keeps a body's settings in its own fields and mirrors them into a Box2D body while one exists.
 * Setters write the field first and then the live body, so values set early last until ApplyTo
 * copies them into a new body. Attaching, detaching and renewing go through the scene's
 * PhysicsWorld.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace engine {

const TypeInfo& Rigidbody2D::Type() {
  static const TypeInfo info = TypeInfo::Describe<Rigidbody2D>("engine.Rigidbody2D").Base(Component::Type());
  return info;
}

namespace {
b2BodyType ToBox2D(RigidbodyType2D type) {
  return type == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody;
}
}  // namespace

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (body_) body_->SetType(ToBox2D(type));
}

Vec2 Rigidbody2D::velocity() const {
  // Once a Box2D body exists its own velocity is the answer, since gravity and contacts change it
  // without touching velocity_.
  if (!body_) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  // Only a nonzero velocity wakes a lone body; setting zero leaves asleep_ as it was.
  if (v.x != 0 || v.y != 0) asleep_ = false;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
  // Box2D counts in radians: a live spin of pi reads as 180 here.
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (degreesPerSecond != 0) asleep_ = false;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetSimulated(bool on) {
  simulated_ = on;
  if (world_) world_->NoteChange();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::ApplyTo(b2Body& body) const {
  body.SetType(ToBox2D(bodyType_));
  body.SetLinearVelocity({velocity_.x, velocity_.y});
  body.SetAngularVelocity(angularVelocity_ * kDegToRad);
  body.SetGravityScale(gravityScale_);
}

void Rigidbody2D::OnAttached() {
  if (auto* world = scene().Service<PhysicsWorld>()) world->Add(*this);
  else Log::Warning("Rigid body on '" + gameObject().name() + "' is in a scene without a physics world: it will not move");
}

void Rigidbody2D::OnDetached() {
  if (world_) world_->Remove(*this);
}

void Rigidbody2D::OnRenewed() {
  // The world meets its shapes in the order made, which ties among hits follow.
  if (PhysicsWorld* world = world_) {
    // The local pointer keeps the world at hand for Add even if Remove resets world_.
    world->Remove(*this);
    world->Add(*this);
  }
}

}  // namespace engine
