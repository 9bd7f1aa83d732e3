// Colliders: the shapes of a scene object in the physics world, a circle or
// a box, placed at an offset from the object and scaled with it. They are
// what ray casts hit. A collider counts only while it is enabled and its
// object is active in the hierarchy; it is the shape of the object's
// Rigidbody2D when there is one, and a static shape otherwise.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
  ENGINE_REFLECTED
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on) {
    enabled_ = on;
    Changed();
  }
  /// The shape's centre in the object's local space.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o) {
    offset_ = o;
    Changed();
  }
  /// Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const override;

 protected:
  Collider2D() = default;
  void OnAttached() override;
  void OnDetached() override;

  /// Adds this shape to `body`, whose origin is the object's position and
  /// whose axes turn with it; `scale` is the object's world scale.
  virtual b2Fixture* CreateFixture(b2Body& body, Vec2 scale) const = 0;
  /// The shape's own dimensions (radius twice, or the box's size), so the
  /// world can tell when it must rebuild the shape.
  virtual Vec2 ShapeSize() const = 0;
  /// Tells the world that the shape must be looked at again.
  void Changed();

 private:
  friend class PhysicsWorld;

  bool enabled_ = true;
  Vec2 offset_{};
  PhysicsWorld* world_ = nullptr;
  // The world's bookkeeping of the shape it made.
  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;         // the static body of a collider without a rigid body
  Rigidbody2D* attachedBody_ = nullptr;
  Vec2 builtScale_{};
  Vec2 builtOffset_{};
  Vec2 builtSize_{};
};

class CircleCollider2D : public Collider2D {
  ENGINE_REFLECTED
 public:
  float radius() const { return radius_; }
  void SetRadius(float r) {
    radius_ = r;
    Changed();
  }

 protected:
  b2Fixture* CreateFixture(b2Body& body, Vec2 scale) const override;
  Vec2 ShapeSize() const override { return {radius_, radius_}; }

 private:
  float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
  ENGINE_REFLECTED
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s) {
    size_ = s;
    Changed();
  }

 protected:
  b2Fixture* CreateFixture(b2Body& body, Vec2 scale) const override;
  Vec2 ShapeSize() const override { return size_; }

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
