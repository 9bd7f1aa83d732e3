// Colliders: the shapes of a scene object in the physics world, a circle or
// a box, placed at an offset from the object and scaled with it. They are
// what ray casts hit. A collider counts only while it is enabled and its
// object is active in the hierarchy; it is the shape of the object's
// Rigidbody2D when there is one, and a static shape otherwise. While no
// rigid body in the world has a collider (nothing could touch a static
// shape) static shapes are kept out of Box2D's world, as lone shapes in a
// tree of their own that only ray casts search: moving them costs no
// search for contacts.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <memory>

class b2Body;
class b2Fixture;
class b2Shape;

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
  ~Collider2D() override;

 protected:
  Collider2D();  // out of line, with the destructor: b2Shape is only declared here
  void OnAttached() override;
  void OnDetached() override;
  void OnRenewed() override;
  /// Makes its shape ahead, so that a first activation makes nothing.
  void OnValidate() override;

  /// The shape in the frame of a body whose origin is the object's position
  /// and whose axes turn with it; `scale` is the object's world scale. Null
  /// for a shape too small to hit.
  virtual std::unique_ptr<b2Shape> MakeShape(Vec2 scale) const = 0;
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
  // The object's rigid body as the last sync that walked everything found
  // it: adding or removing one is a change that makes the next sync do so.
  Rigidbody2D* foundBody_ = nullptr;
  std::unique_ptr<b2Shape> lone_;     // a static shape kept out of Box2D's world (kept while off, for reuse)
  Vec2 lonePosition_{};               // and its placement, as a static body's would be
  float loneAngle_ = 0;               // radians
  int loneProxy_ = -1;                // in the world's tree of lone shapes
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
  std::unique_ptr<b2Shape> MakeShape(Vec2 scale) const override;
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
  std::unique_ptr<b2Shape> MakeShape(Vec2 scale) const override;
  Vec2 ShapeSize() const override { return size_; }

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
