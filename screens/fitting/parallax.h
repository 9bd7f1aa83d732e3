// Parallax drift of a background: it slides sideways against the hero
// (the switched-on object tagged "Player"), settling speedScale times the
// hero's x away from where it started, on the other side, and closing a
// fifth of the remaining gap each frame.
//
// The hero is found by tag and remembered while it stays switched on; when
// it goes off or is destroyed (another hero chosen for the next game), the
// search runs again, so the drift always follows the hero in play.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

class Parallax : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  static constexpr float kSmoothing = 0.2f;

  float speedScale = 0.05f;

  /// The hero in play, or null.
  engine::SceneObject* GetPlayer();

 protected:
  void Awake() override { startPoint = transform().position(); }
  void Update() override;

 private:
  engine::Ref<engine::SceneObject> player;
  engine::Vec3 startPoint;
};
