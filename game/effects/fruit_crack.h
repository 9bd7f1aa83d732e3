// The split effect of a slashed fruit: two halves thrown apart by physics, a
// splash in the fruit's colour with a crunch, and, when the current jump has
// slashed enough fruits, a combo picture. A pooled object that gives itself
// back after its lifetime.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object_template.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Rigidbody2D;
}

/// A combo picture by number of fruits slashed in the jump.
struct EffectComboFruit {
  int hit = 0;
  const engine::ObjectTemplate* effect = nullptr;  // may be empty
};

class FruitCrack : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  float timeLife = 2;
  engine::Ref<engine::Rigidbody2D> fruit1;
  engine::Ref<engine::Rigidbody2D> fruit2;
  const engine::ObjectTemplate* particleFruit = nullptr;
  std::vector<EffectComboFruit> effectCombos;  // rising order of hit
  engine::Color colorFruit = engine::Color::White();
  engine::Vec2 velocityX{1, 2};
  engine::Vec2 velocityY{2, 4};
  engine::Vec2 velocityAngle{90, 270};
  engine::Vec3 posi1{}, rota1{}, posi2{}, rota2{};
  engine::Ref<engine::SceneObject> particle;

  void Despawn();
  void AddForce(engine::Rigidbody2D& rigid, bool isRight);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowComboPicture();
};
