/*
 * Keeps a chain of scheduled SpawnRandom calls going, each throwing one burst and then booking the
 * next. Game events start and cut the chain: "Play" begins it, "GameOver" and "BackHome" cancel
 * it, and for bombs and items "Effect" suspends it until "NoneEffect". Each piece comes from the
 * pool at a random launch point and is handed its velocity through Fruit::StartFruit.
 */
#include "game/fruit/spawnner_manager.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "game/flow/event_manager.h"
#include "game/flow/game_manager.h"
#include "game/fruit/fruit.h"
#include "game/pool/smart_pool.h"

const engine::TypeInfo& FruitRandom::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<FruitRandom>("FruitRandom")
                                           .Field("lengt", &FruitRandom::lengt)
                                           .Field("random", &FruitRandom::random);
  return info;
}

const engine::TypeInfo& SpawnnerManager::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<SpawnnerManager>("SpawnnerManager")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("StartSpawn", &SpawnnerManager::StartSpawn)
                                           .Operation("StopSpawm", &SpawnnerManager::StopSpawm)
                                           .Operation("StopSpawmEffectItem", &SpawnnerManager::StopSpawmEffectItem)
                                           .Operation("SpawnRandom", &SpawnnerManager::SpawnRandom)
                                           .Operation("Spawn", &SpawnnerManager::Spawn);
  return info;
}

void SpawnnerManager::Awake() {
  if (item != TypeItem::Fruit) EventManager::StartListening("Effect", this, &SpawnnerManager::StopSpawmEffectItem);
  EventManager::StartListening("GameOver", this, &SpawnnerManager::StopSpawm);
  EventManager::StartListening("BackHome", this, &SpawnnerManager::StopSpawm);
  EventManager::StartListening("Play", this, &SpawnnerManager::StartSpawn);
}

float SpawnnerManager::LaunchInterval() {
  const GameManager* gm = GameManager::Instan();
  const float r = scene().random().Range(speedSpawn.x, speedSpawn.y);
  if (!gm) return r;
  // A draw of 1.5 with bonus factor 3 and speed level 1.5 gives 1.5 * 3 / 2.25 = 2 seconds. The
  // level must stay above zero.
  return r * gm->speedSpawnBonus / gm->timeScaleLevel / gm->timeScaleLevel;
}

void SpawnnerManager::StartSpawn() {
  // Drops a call still pending, so that a second start does not leave two chains throwing side by
  // side.
  CancelScheduled("SpawnRandom");
  // Undoes the subscription made by StopSpawmEffectItem, so the end of a power-up restarts only a
  // spawner that was held for one.
  if (item != TypeItem::Fruit) EventManager::StopListening("NoneEffect", this, &SpawnnerManager::StartSpawn);
  Schedule("SpawnRandom", item == TypeItem::Fruit ? timeFirstSpawn : LaunchInterval());
}

void SpawnnerManager::StopSpawm() { CancelScheduled("SpawnRandom"); }

void SpawnnerManager::StopSpawmEffectItem() {
  StopSpawm();
  EventManager::StartListening("NoneEffect", this, &SpawnnerManager::StartSpawn);
}

void SpawnnerManager::SpawnRandom() {
  const GameManager* gm = GameManager::Instan();
  // A call that comes due outside a game books no successor, which ends the chain.
  if (!gm || !gm->isPlaying) return;
  if (audi) audi->Play();
  engine::Random& random = scene().random();
  const int d = random.Range(0, 100);
  const FruitRandom* burst = nullptr;
  // The first row that reaches the draw wins, so rows belong in ascending order of random. With
  // rows at 59 and 99, draws 0 to 59 take the first (60 in 100) and 60 to 99 the second.
  for (const FruitRandom& row : fruitRandom)
    if (row.random >= static_cast<float>(d)) {
      burst = &row;
      break;
    }
  if (!burst) return;  // quiet until started again
  for (int i = 0; i < burst->lengt; ++i) Spawn(random.Range(velocityFruit.x, velocityFruit.y));
  // Booked only now, so the interval uses the speed level and power-up of this moment; later
  // changes do not move a throw already pending.
  Schedule("SpawnRandom", LaunchInterval());
}

void SpawnnerManager::Spawn(float speed) {
  engine::SceneObject* points = listSpawnPoint.Get();
  // The random index below needs at least one launch point and one template to choose from.
  if (!points || points->childCount() == 0 || listFruit.empty()) return;
  engine::Random& random = scene().random();
  const engine::SceneObject* point =
      points->GetChild(static_cast<size_t>(random.Range(0, static_cast<int>(points->childCount()))));
  const engine::ObjectTemplate* prefab = listFruit[static_cast<size_t>(random.Range(0, static_cast<int>(listFruit.size())))];
  engine::SceneObject& piece =
      SmartPool::Spawn(prefab, point->transform().position(), point->transform().eulerAngles());
  const float a = point->transform().eulerAngles().z;
  // The launch point's z angle aims the throw, converted from degrees to radians: 90 degrees at
  // speed 10 sends the piece straight up at (0, 10).
  const engine::Vec2 velocity{std::cos(a * 0.017453292f) * speed, std::sin(a * 0.017453292f) * speed};
  if (Fruit* fruit = piece.GetComponent<Fruit>()) fruit->StartFruit(velocity, gravityFruit);
}
