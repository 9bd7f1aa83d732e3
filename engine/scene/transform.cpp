/*
 * Converts between local and world space by walking up the parent chain, keeping each world
 * position, angle and scale it works out. Setters store local values, first turning a world value
 * into the parent's terms, then drop the kept ones from here down. The next getter works its value
 * out again and keeps it.
 */
#include "engine/scene/transform.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// A scale of 0 flattens its axis, so the lost coordinate comes back as 0 instead of infinity or
// NaN.
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

}  // namespace

void Transform::Touched() {
  Forget();
  owner_.scene().NoteTransformChange();
}

void Transform::Forget() {
  if (kept_ == 0) return;
  kept_ = 0;
  for (SceneObject* child : owner_.children()) child->transform().Forget();
}

void Transform::Keep(Kept what) const {
  // TransformPoint keeps nothing in the parents it walks, so an empty parent is made to keep its
  // position, and so on upwards. Otherwise Forget on an ancestor would stop at that parent and
  // leave this value stale.
  if (kept_ == 0)
    if (const Transform* up = parent(); up && up->kept_ == 0) up->position();
  kept_ |= what;
}

Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

// Scales, turns, then moves: with scale 2, 180 degrees and position (5, 0), the point (1, 0)
// becomes (2, 0), (-2, 0), then (3, 0).
Vec3 Transform::LocalToParent(Vec3 p) const {
  Vec2 turned = Vec2{p.x * localScale_.x, p.y * localScale_.y}.Rotated(localEuler_.z);
  return {localPosition_.x + turned.x, localPosition_.y + turned.y, localPosition_.z + p.z * localScale_.z};
}

Vec3 Transform::ParentToLocal(Vec3 p) const {
  Vec2 unturned = Vec2{p.x - localPosition_.x, p.y - localPosition_.y}.Rotated(-localEuler_.z);
  return {SafeDivide(unturned.x, localScale_.x), SafeDivide(unturned.y, localScale_.y),
          SafeDivide(p.z - localPosition_.z, localScale_.z)};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = LocalToParent(local);
  const Transform* up = parent();
  return up ? up->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // The outermost parent is undone first, the reverse of TransformPoint.
  const Transform* up = parent();
  return ParentToLocal(up ? up->InverseTransformPoint(world) : world);
}

Vec3 Transform::position() const {
  if (!(kept_ & kPosition)) {
    const Transform* up = parent();
    worldPosition_ = up ? up->TransformPoint(localPosition_) : localPosition_;
    Keep(kPosition);
  }
  return worldPosition_;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* up = parent();
  localPosition_ = up ? up->InverseTransformPoint(world) : world;
  Touched();
}

Vec3 Transform::eulerAngles() const {
  if (!(kept_ & kEuler)) {
    const Transform* up = parent();
    worldEuler_ = up ? up->eulerAngles() + localEuler_ : localEuler_;
    Keep(kEuler);
  }
  return worldEuler_;
}

void Transform::SetEulerAngles(Vec3 world) {
  const Transform* up = parent();
  localEuler_ = up ? world - up->eulerAngles() : world;
  Touched();
}

Vec3 Transform::lossyScale() const {
  if (!(kept_ & kScale)) {
    const Transform* up = parent();
    worldScale_ = up ? up->lossyScale().Scaled(localScale_) : localScale_;
    Keep(kScale);
  }
  return worldScale_;
}

Affine2D Transform::LocalToWorld() const {
  Affine2D local = Affine2D::Placement(localPosition_.xy(), localEuler_.z, {localScale_.x, localScale_.y});
  const Transform* up = parent();
  return up ? up->LocalToWorld() * local : local;
}

}  // namespace engine
