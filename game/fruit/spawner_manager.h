// Throws one kind of piece (fruits, bombs or power-up items) from fixed
// launch points during a game: bursts of one or more pieces at random
// intervals that shrink with the square of the game's speed level. Bomb and
// item spawners hold while a power-up runs; the fruit spawner never does.
#pragma once

#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object_template.h"
#include "engine/scene/scene_object.h"

namespace engine {
class AudioSource;
}

/// One row of a burst-size table: chosen when a draw from 0 to 99 is at
/// most `random`; throws `lengt` pieces.
struct FruitRandom {
  ENGINE_RECORD
  int lengt = 1;
  float random = 99;
};

class SpawnerManager : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  enum class TypeItem { Fruit = 0, Boom = 1, Item = 2 };

  TypeItem item = TypeItem::Fruit;
  engine::Ref<engine::SceneObject> listSpawnPoint;
  std::vector<const engine::ObjectTemplate*> listFruit;  // templates whose root carries a Fruit
  std::vector<FruitRandom> fruitRandom;
  engine::Vec2 speedSpawn{1, 2};
  engine::Vec2 velocityFruit{8, 10};
  float gravityFruit = -9.8f;
  /// Seconds from "Play" to a fruit spawner's first throw.
  float timeFirstSpawn = 2;
  engine::Ref<engine::AudioSource> audioSource;

  void StartSpawn();
  void StopSpawn();
  void StopSpawnEffectItem();
  void SpawnRandom();
  void Spawn(float speed);

 protected:
  void Awake() override;

 private:
  float LaunchInterval();
};

template <>
struct engine::EnumTable<SpawnerManager::TypeItem> {
  static constexpr std::pair<SpawnerManager::TypeItem, const char*> entries[] = {
      {SpawnerManager::TypeItem::Fruit, "Fruit"},
      {SpawnerManager::TypeItem::Boom, "Boom"},
      {SpawnerManager::TypeItem::Item, "Item"}};
};
