// A rigid body: makes its scene object part of the physics simulation.
// Dynamic bodies fall under gravity and are pushed by contacts; kinematic
// bodies move only by their velocity. Either way the transform follows the
// body after every physics step, and a transform moved by code moves the
// body with it. Colliders on the same scene object are the body's shapes.
//
// Without a physics world in the scene the body keeps its values, and they
// take effect once a world registers it.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1 };

class Rigidbody2D : public Component {
  ENGINE_REFLECTED
 public:
  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  /// World units per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  /// A body that is not simulated takes no part in steps, contacts or ray casts.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);

 protected:
  void OnAttached() override;
  void OnDetached() override;
  void OnRenewed() override;

 private:
  friend class PhysicsWorld;
  /// Writes the stored values into the body the world made for it.
  void ApplyTo(b2Body& body) const;

  // A body with no collider on its object (nothing can touch it) is moved
  // by the world itself, with Box2D's integration and gravity, and has no
  // Box2D body until a collider needs one: Box2D times every island it
  // solves, and a lone body costs little on its own.
  bool asleep_ = false;     // a lone body that came to rest, as Box2D puts bodies to sleep
  float restingTime_ = 0;   // how long a lone body has been all but still
  Vec3 placed_{};           // where the world last put a lone body (position, z angle)
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  Vec2 velocity_{};
  float angularVelocity_ = 0;
  float gravityScale_ = 1;
  bool simulated_ = true;
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
};

}  // namespace engine
