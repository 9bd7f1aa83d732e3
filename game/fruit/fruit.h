// Every thrown piece: fruits and power-up items (tag "Fruit") and bombs (tag
// "Boom"). It flies itself along a ballistic path whose pace follows the
// game's speed level and power-ups, spins, goes back to the pool once it has
// fallen below the screen, and reacts to the hero's slash: a fruit splits and
// disappears, a bomb explodes, freezing the game until its explosion ends.
#pragma once

#include "engine/core/callback_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object_template.h"

namespace engine {
class Animator;
class Camera;
class CircleCollider2D;
}  // namespace engine

class CameraControl;

class Fruit : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  const engine::ObjectTemplate* fruitCrack = nullptr;  // the split effect; may be empty
  engine::Vec2 randomAngle{-90, 90};                    // spin speed range, degrees per second
  engine::CallbackList<> hit;                           // invoked on every slash
  engine::Vec2 velocity{};
  float gravity = 0;
  float speedAngle = 0;
  engine::Ref<CameraControl> cam;                       // bombs only
  engine::Ref<engine::Animator> bom;                    // bombs only: the explosion
  engine::Ref<engine::CircleCollider2D> colliderBom;    // bombs only

  void StartFruit(engine::Vec2 launchVelocity, float launchGravity);
  void OnHit();
  void DeSpawn();
  void StartBoom();
  void StopBoom();
  void Smooth();
  void SpawnBonus();
  void DoubleScore();

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  /// The main camera, whose half-height sets the bound below the screen;
  /// kept because finding it by tag allocates, and every piece needs it every frame.
  engine::Ref<engine::Camera> view;
};
