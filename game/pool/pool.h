// One pool of reusable instances of an object template. Instances are made
// on demand, named once (Apple_00 ... Apple_09, Apple_10, ...), parented
// under the pool's container ("Apple_pool", which survives scene loads), and
// stacked when given back so a game in progress stops creating objects once
// each kind has enough spares.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/object_template.h"
#include "engine/scene/scene_object.h"

class Pool {
 public:
  Pool(const engine::ObjectTemplate& prefab, int initQuantify);

  /// A spare instance (or a new one), switched on, placed and parented
  /// under the container.
  engine::SceneObject& Spawn(engine::Vec3 position, engine::Vec3 rotation);
  /// Makes spares until there are `quantity`, switched off from the start:
  /// none of their components wakes before its hand-out. They are handed
  /// out in the order made, after every instance given back, each as if
  /// made at its hand-out (see Scene::Renew).
  void Preload(int quantity);
  /// Instances handed out at least once.
  int BroughtOut() const;
  /// Switches the object off and stacks it. An object that is already spare
  /// (switched off and on this stack) is left alone, so a second give-back of
  /// one hand-out cannot make two later hand-outs share it.
  void Despawn(engine::SceneObject& obj);
  /// Forgets the template, destroys every instance and the container.
  void DestroyAll();
  /// Gives back every switched-on instance, in child order.
  void ReturnPool();

  int nextId = 0;
  std::vector<engine::Ref<engine::SceneObject>> inactive;  // the spare stack, top at the back
  std::vector<engine::Ref<engine::SceneObject>> unused;    // made ahead, never handed out, from nextUnused on
  size_t nextUnused = 0;
  std::vector<engine::Ref<engine::SceneObject>> made;      // every instance, wherever it is now
  engine::Ref<engine::SceneObject> prefabContainer;
  const engine::ObjectTemplate* prefab = nullptr;

 private:
  bool IsSpare(const engine::SceneObject& obj) const;
  /// Spares made ahead that still wait for their first hand-out.
  int Waiting() const;
  /// A new instance, named and marked as this pool's.
  engine::SceneObject& Make(engine::Vec3 position, engine::Vec3 rotation, engine::SceneObject* parent);
};
