/*
 * Throws pieces through a scheduled call that renews itself: StartSpawn sets the first,
 * SpawnRandom throws a burst and schedules the next, and StopSpawn cancels the one pending. Game
 * events drive this chain, and bomb and item spawners also break it off when a power-up begins and
 * take it up again when NoneEffect arrives.
 */
#include "game/fruit/spawner_manager.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/reflection_json.h"
#include "engine/scene/scene.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "game/fruit/fruit.h"
#include "game/pool/smart_pool.h"

const engine::TypeInfo& FruitRandom::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<FruitRandom>("FruitRandom")
                                           .Field("lengt", &FruitRandom::lengt)
                                           .Field("random", &FruitRandom::random);
  return info;
}

const engine::TypeInfo& SpawnerManager::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<SpawnerManager>("SpawnerManager")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("StartSpawn", &SpawnerManager::StartSpawn)
                                           .Operation("StopSpawn", &SpawnerManager::StopSpawn)
                                           .Operation("StopSpawnEffectItem", &SpawnerManager::StopSpawnEffectItem)
                                           .Operation("SpawnRandom", &SpawnerManager::SpawnRandom)
                                           .Operation("Spawn", &SpawnerManager::Spawn);
  return info;
}

void SpawnerManager::Awake() {
  if (item != TypeItem::Fruit)
    GameEvents::StartListening(GameEvent::Effect, this, &SpawnerManager::StopSpawnEffectItem);
  GameEvents::StartListening(GameEvent::GameOver, this, &SpawnerManager::StopSpawn);
  GameEvents::StartListening(GameEvent::BackHome, this, &SpawnerManager::StopSpawn);
  GameEvents::StartListening(GameEvent::Play, this, &SpawnerManager::StartSpawn);
}

float SpawnerManager::LaunchInterval() {
  const GameManager* gm = GameManager::Instance();
  const float r = scene().random().Range(speedSpawn.x, speedSpawn.y);
  if (!gm) return r;
  // A larger bonus lengthens the wait, and the speed level shortens it twice over: a draw of 1.5
  // with bonus 3 and level 1.2 gives 1.5 * 3 / 1.44, about 3.1 seconds. The level must stay above
  // zero.
  return r * gm->speedSpawnBonus / gm->timeScaleLevel / gm->timeScaleLevel;
}

void SpawnerManager::StartSpawn() {
  // Cancelling first leaves a single chain when a start comes while a throw is already pending.
  CancelScheduled(&SpawnerManager::SpawnRandom);
  // NoneEffect is listened to only during a hold, so any start, whether by Play or by the
  // power-up's end, drops it.
  if (item != TypeItem::Fruit) GameEvents::StopListening(GameEvent::NoneEffect, this, &SpawnerManager::StartSpawn);
  Schedule(&SpawnerManager::SpawnRandom, item == TypeItem::Fruit ? timeFirstSpawn : LaunchInterval());
}

void SpawnerManager::StopSpawn() { CancelScheduled(&SpawnerManager::SpawnRandom); }

void SpawnerManager::StopSpawnEffectItem() {
  StopSpawn();
  // The resumed spawner draws a whole new interval; what was left of the old one is lost.
  GameEvents::StartListening(GameEvent::NoneEffect, this, &SpawnerManager::StartSpawn);
}

void SpawnerManager::SpawnRandom() {
  const GameManager* gm = GameManager::Instance();
  // Returning without scheduling ends the chain, for example when NoneEffect restarted a held
  // spawner after the game was over.
  if (!gm || !gm->isPlaying) return;
  if (audioSource) audioSource->Play();
  engine::Random& random = scene().random();
  // The first row that reaches the draw wins, so rows belong in ascending order of `random`.
  // Thresholds 60, 90 and 99 get 61, 30 and 9 of the 100 draws. If the highest is below 99, some
  // draws find no row and end the chain.
  const int d = random.Range(0, 100);
  const FruitRandom* burst = nullptr;
  for (const FruitRandom& row : fruitRandom)
    if (row.random >= static_cast<float>(d)) {
      burst = &row;
      break;
    }
  if (!burst) return;  // quiet until started again
  // Each piece draws its own speed, point and template, so pieces of one burst may share a launch
  // point.
  for (int i = 0; i < burst->lengt; ++i) Spawn(random.Range(velocityFruit.x, velocityFruit.y));
  Schedule(&SpawnerManager::SpawnRandom, LaunchInterval());
}

void SpawnerManager::Spawn(float speed) {
  engine::SceneObject* points = listSpawnPoint.Get();
  // The random picks below need at least one point and one template to choose from.
  if (!points || points->childCount() == 0 || listFruit.empty()) return;
  engine::Random& random = scene().random();
  const engine::SceneObject* point =
      points->GetChild(static_cast<size_t>(random.Range(0, static_cast<int>(points->childCount()))));
  const engine::ObjectTemplate* prefab = listFruit[static_cast<size_t>(random.Range(0, static_cast<int>(listFruit.size())))];
  engine::SceneObject& piece =
      SmartPool::Spawn(prefab, point->transform().position(), point->transform().eulerAngles());
  // The point's z angle aims the throw, converted here from degrees to radians: at 90 degrees and
  // speed 9 the piece goes straight up at 9.
  const float a = point->transform().eulerAngles().z;
  const engine::Vec2 velocity{std::cos(a * 0.017453292f) * speed, std::sin(a * 0.017453292f) * speed};
  // StartFruit replaces the velocity left from a pooled piece's last flight, and the z angle just
  // taken from the point.
  if (Fruit* fruit = piece.GetComponent<Fruit>()) fruit->StartFruit(velocity, gravityFruit);
}
