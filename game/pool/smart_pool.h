// The static front of the object pools: one Pool per object template,
// created on first use. The pools are the current scene's (ScenePools, in
// its session) and live as long as it does.
#pragma once

#include <map>
#include <memory>

#include "engine/core/math.h"
#include "engine/scene/object_template.h"
#include "engine/scene/scene_object.h"
#include "game/pool/pool.h"

/// The pools of one scene, by template, kept in its session.
struct ScenePools {
  std::map<const engine::ObjectTemplate*, std::unique_ptr<Pool>> byTemplate;
  /// Pools made for the next game, their spares never handed out.
  std::map<const engine::ObjectTemplate*, std::unique_ptr<Pool>> prepared;
};

class SmartPool {
 public:
  static constexpr int DEFAULT_POOL_SIZE = 3;

  static void Init(const engine::ObjectTemplate* prefab, int quantity);
  /// Makes sure `quantity` spare instances exist, made switched off so that
  /// nothing of theirs runs before a hand-out (see Pool::Preload).
  static void Preload(const engine::ObjectTemplate* prefab, int quantity);
  static engine::SceneObject& Spawn(const engine::ObjectTemplate* prefab, engine::Vec3 position,
                                    engine::Vec3 rotation = {});
  /// Gives an instance back to its pool; an object from no pool is only switched off.
  static void Despawn(engine::SceneObject& obj);
  static void DestroyPool(const engine::ObjectTemplate* prefab);
  static void ReturnPool(const engine::ObjectTemplate* prefab);
  /// Gives back every pooled object that is switched on, clearing the field.
  static void ReturnPoolAll();
  /// Destroys every pool and what it made: the next spawns make fresh
  /// objects, as in a scene just loaded.
  static void DestroyAllPools();
  /// Makes a pool of `quantity` spares of `prefab` for the next game, apart
  /// from the pools in use: made between games, its instances are handed out
  /// in the next game exactly as spares made at its start would be (Preload).
  static void PrepareNext(const engine::ObjectTemplate* prefab, int quantity);
  /// Replaces the pools (after DestroyAllPools) with those prepared, if any.
  static void UsePrepared();

  /// Instances brought into play so far by the pools of the scene in use
  /// (spares made ahead count once first handed out).
  static int CreatedCount();

 private:
  /// The current scene's pools.
  static std::map<const engine::ObjectTemplate*, std::unique_ptr<Pool>>& Pools();
};
