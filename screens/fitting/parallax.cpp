/*
 * Each frame Update asks GetPlayer for the hero, turns its x into a target and moves part of the
 * way there; y and z stay as they are.
 */
#include "screens/fitting/parallax.h"

#include "engine/core/reflection_json.h"
#include "engine/scene/scene.h"

const engine::TypeInfo& Parallax::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<Parallax>("Parallax")
                                           .Base(engine::Behaviour::Type())
                                           .Field("speedScale", &Parallax::speedScale);
  return info;
}

engine::SceneObject* Parallax::GetPlayer() {
  if (!player || !player->activeInHierarchy()) player = scene().FindWithTag("Player");
  return player.Get();
}

void Parallax::Update() {
  engine::SceneObject* hero = GetPlayer();
  if (!hero) return;
  // With a start at x 0, speedScale 0.05 and the hero at x 10, the target is -0.5, and the first
  // step goes to -0.1.
  const float target = startPoint.x - hero->transform().position().x * speedScale;
  const engine::Vec3 current = transform().position();
  transform().SetPosition({current.x + (target - current.x) * kSmoothing, current.y, current.z});
}
