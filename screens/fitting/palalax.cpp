/*
 * Eases the object's x towards a target that moves against the hero, leaving y and z alone.
 */
#include "screens/fitting/palalax.h"

#include "engine/scene/scene.h"

const engine::TypeInfo& Palalax::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<Palalax>("Palalax")
                                           .Base(engine::Behaviour::Type())
                                           .Field("speedScale", &Palalax::speedScale);
  return info;
}

engine::SceneObject* Palalax::GetPlayer() {
  if (!player || !player->activeInHierarchy()) player = scene().FindWithTag("Player");
  return player.Get();
}

void Palalax::Update() {
  engine::SceneObject* hero = GetPlayer();
  if (!hero) return;
  // With a start at 0, the hero at x 2 and speedScale 0.05 the target is -0.1, and the first frame
  // moves to -0.02.
  const float target = startPoint.x - hero->transform().position().x * speedScale;
  const engine::Vec3 current = transform().position();
  transform().SetPosition({current.x + (target - current.x) * kSmoothing, current.y, current.z});
}
