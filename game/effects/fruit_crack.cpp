/*
 * Plays the split anew each time the pooled object is enabled. Awake records the halves' starting
 * poses; OnEnable restores them, throws the halves apart, spawns the splash and perhaps a combo
 * picture, and schedules Despawn. Physics moves the halves during each use, so without that
 * restoring the next one would begin where the last ended.
 */
#include "game/effects/fruit_crack.h"

#include "engine/physics/rigidbody2d.h"
#include "engine/scene/scene.h"
#include "game/effects/combo_fruit.h"
#include "game/effects/particle_crush.h"
#include "game/flow/game_manager.h"
#include "game/pool/smart_pool.h"

const engine::TypeInfo& FruitCrack::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<FruitCrack>("FruitCrack")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Despawn", &FruitCrack::Despawn)
                                           .Operation("AddForce", &FruitCrack::AddForce);
  return info;
}

void FruitCrack::Awake() {
  if (fruit1) {
    posi1 = fruit1->transform().localPosition();
    rota1 = fruit1->transform().localEulerAngles();
  }
  if (fruit2) {
    posi2 = fruit2->transform().localPosition();
    rota2 = fruit2->transform().localEulerAngles();
  }
}

void FruitCrack::OnEnable() {
  engine::Rigidbody2D* a = fruit1.Get();
  engine::Rigidbody2D* b = fruit2.Get();
  if (a && b) {
    a->transform().SetLocalPosition(posi1);
    a->transform().SetLocalEulerAngles(rota1);
    b->transform().SetLocalPosition(posi2);
    b->transform().SetLocalEulerAngles(rota2);
    a->gameObject().SetActive(true);
    b->gameObject().SetActive(true);
    // Sides are judged by world position, not by field, because turning the parent can swap them:
    // at 180 degrees the half authored on the left lies on the right. On a tie the first counts as
    // right.
    const bool firstIsRight = a->transform().position().x >= b->transform().position().x;
    AddForce(firstIsRight ? *a : *b, true);
    AddForce(firstIsRight ? *b : *a, false);
  }
  // Assigned on every enabling, so Despawn does not act on a splash from an earlier use.
  particle = particleFruit ? &SmartPool::Spawn(particleFruit, transform().position(), {}) : nullptr;
  ShowComboPicture();
  if (particle)
    if (auto* crush = particle->GetComponent<ParticleCrush>()) crush->Play(colorFruit);
  Schedule(&FruitCrack::Despawn, timeLife);
}

void FruitCrack::ShowComboPicture() {
  const GameManager* gm = GameManager::Instance();
  const int fruits = gm ? gm->jumpFruits : 0;
  // Hits rise along the list, so the search from the back finds the highest tier reached: with
  // hits 3, 4, 5 and 4 fruits, 5 is skipped and 4 taken. A tier without a picture still ends the
  // search, so no lower one replaces it.
  for (auto it = effectCombos.rbegin(); it != effectCombos.rend(); ++it) {
    if (it->hit > fruits) continue;
    if (it->effect) {
      engine::SceneObject& picture =
          SmartPool::Spawn(it->effect, transform().position(), transform().eulerAngles());
      if (auto* combo = picture.GetComponent<ComboFruit>()) combo->StartEffect(colorFruit);
    }
    return;
  }
}

void FruitCrack::OnDisable() {
  if (fruit1) fruit1->gameObject().SetActive(false);
  if (fruit2) fruit2->gameObject().SetActive(false);
}

void FruitCrack::AddForce(engine::Rigidbody2D& rigid, bool isRight) {
  engine::Random& random = scene().random();
  const float spin = random.Range(velocityAngle.x, velocityAngle.y);
  // Spin and sideways speed are mirrored between the halves, but drawn separately, so their sizes
  // differ. The vertical speed keeps its sign for both.
  rigid.SetAngularVelocity(isRight ? -spin : spin);
  const float vx = random.Range(velocityX.x, velocityX.y);
  rigid.SetVelocity({isRight ? vx : -vx, random.Range(velocityY.x, velocityY.y)});
}

void FruitCrack::Despawn() {
  // The splash is a pooled object of its own and has to be handed back separately.
  if (engine::SceneObject* splash = particle.Get()) SmartPool::Despawn(*splash);
  SmartPool::Despawn(gameObject());
}
