// The placement of a scene object relative to its parent: position, rotation
// (Euler angles in degrees; only z is drawn, x and y are kept) and scale
// (negative values flip). World values are composed through the parents.
#pragma once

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

 private:
  /// Tells the scene that a placement changed (see Scene::transformVersion).
  void Touched();
  Vec3 LocalToParent(Vec3 p) const;
  Vec3 ParentToLocal(Vec3 p) const;

  SceneObject& owner_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
