// The placement of a scene object relative to its parent: position, rotation
// (Euler angles in degrees; only z is drawn, x and y are kept) and scale
// (negative values flip). World values are composed through the parents,
// and kept until this transform or an ancestor changes: physics, drawing and
// game code ask for the same ones many times a frame.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touched();
  }
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    Touched();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touched();
  }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  /// World angles: the sum of the local angles up the parent chain.
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 world);
  /// World scale: the product of the local scales up the parent chain.
  Vec3 lossyScale() const;

  void Translate(Vec3 delta) { SetPosition(position() + delta); }

  /// Local point of this transform to world space, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  /// The full 2D map from local to world space, for drawing.
  Affine2D LocalToWorld() const;

  /// The object was moved to another parent: its world values are no longer known.
  void ParentChanged() { Forget(); }

 private:
  enum Kept : uint8_t { kPosition = 1, kEuler = 2, kScale = 4 };

  /// Tells the scene that a placement changed (see Scene::transformVersion)
  /// and drops the world values kept here and below.
  void Touched();
  /// Drops the kept world values of this transform and its descendants. A
  /// transform that keeps none has descendants that keep none (Keep sees to
  /// it), so the walk stops there.
  void Forget();
  /// Marks `what` as kept, first keeping a value of the parent if it keeps none.
  void Keep(Kept what) const;
  Vec3 LocalToParent(Vec3 p) const;
  Vec3 ParentToLocal(Vec3 p) const;

  SceneObject& owner_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  mutable uint8_t kept_ = 0;  // the Kept values below that are known
  mutable Vec3 worldPosition_{};
  mutable Vec3 worldEuler_{};
  mutable Vec3 worldScale_{};
};

}  // namespace engine
