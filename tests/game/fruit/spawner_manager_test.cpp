// The spawners: when they throw, how many, in which direction, and how bomb
// and item spawners hold while a power-up runs.
#include "game/fruit/spawner_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "game/fruit/fruit.h"
#include "game/pool/smart_pool.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A scene with the chance taken out of spawning: one launch point, still pieces and fixed
// intervals, so throws can be predicted to the frame. Spawner builds the spawner under test, Play
// starts the game, and the helpers below count throws or steer the random draw.
struct SpawnerTest : ::testing::Test {
  testing_support::TestScene t;
  GameManager* gm = nullptr;
  engine::SceneObject* points = nullptr;
  // Still pieces, so every piece thrown stays in view and can be counted.
  engine::ObjectTemplate apple = testing_support::FruitTemplate("Apple", {0, 0});
  engine::ObjectTemplate bomb = testing_support::BombTemplate();

  void SetUp() override {
    testing_support::AddEventBus(t.scene);
    testing_support::AddMainCamera(t.scene);
    gm = &testing_support::AddGameManager(t.scene, {1, 1, 1, 1, 1}, {1, 1, 1, 2, 4});
    gm->speedTimeLevel = 0;
    points = &t.scene.CreateObject("Launch points");
    t.scene.CreateObject("point", points);
  }
  /// A spawner as the scene sets it up: its fields are set before it wakes.
  SpawnerManager& Spawner(SpawnerManager::TypeItem kind, engine::ObjectTemplate& piece) {
    engine::Scene::BuildScope build(t.scene);
    auto& spawner = t.scene.CreateObject("Spawner").AddComponent<SpawnerManager>();
    spawner.item = kind;
    spawner.listSpawnPoint = points;
    spawner.listFruit = {&piece};
    // A draw equal to the threshold still counts, so 99 accepts every draw from 0 to 99: one piece
    // per launch.
    spawner.fruitRandom = {FruitRandom{1, 99}};
    // Equal ends fix the interval at 1 s for level 1.
    spawner.speedSpawn = {1, 1};
    spawner.velocityFruit = {0, 0};
    spawner.gravityFruit = 0;
    return spawner;
  }
  size_t Thrown(const char* tag) const { return t.scene.FindGameObjectsWithTag(tag).size(); }
  void Play() {
    gm->PlayGame();
    GameEvents::TriggerEvent(GameEvent::Play);
  }
  /// Seconds until the next piece tagged `tag` is thrown (at most `limit`).
  float TimeToNextThrow(const char* tag, float limit = 10) {
    const size_t before = Thrown(tag);
    float elapsed = 0;
    // Time is counted in whole frames, hence the tolerance of 1.5 frames in the callers. A result
    // at the limit means that nothing was thrown.
    while (Thrown(tag) == before && elapsed < limit) {
      t.Run(1, kFrame);
      elapsed += kFrame;
    }
    return elapsed;
  }
  /// Advances the scene's generator until its next draw from 0 to 99 is `d`.
  void NextDrawWillBe(int d) {
    for (;;) {
      // Draws from a copy, so looking ahead leaves the scene's generator where it was; a draw that
      // does not match is then used up for real. The loop ends only on a match, so d must lie
      // between 0 and 99, and nothing else may draw before the code under test does.
      engine::Random probe = t.scene.random();
      if (probe.Range(0, 100) == d) return;
      t.scene.random().Range(0, 100);
    }
  }
};

TEST_F(SpawnerTest, FirstFruitComesItsDelayAfterPlayThenIntervalsShrinkWithTheSquareOfTheLevel) {
  struct Case {
    float level, interval, first;  // first: 0 keeps the default of two seconds
  };
  for (const Case c : {Case{1, 1, 0}, Case{2, 0.25f, 0.5f}, Case{3, 1.0f / 9, 1}}) {
    SCOPED_TRACE(c.level);
    SpawnerManager& spawner = Spawner(SpawnerManager::TypeItem::Fruit, apple);
    if (c.first > 0) spawner.timeFirstSpawn = c.first;
    Play();
    // Set after Play and before any frame. The level shortens the intervals, 1 / (2 x 2) = 0.25 s
    // at level 2, but not the first delay, which stays at 0.5 s there.
    gm->timeScaleLevel = c.level;
    EXPECT_NEAR(TimeToNextThrow("Fruit"), c.first > 0 ? c.first : 2, 1.5f * kFrame);
    EXPECT_NEAR(TimeToNextThrow("Fruit"), c.interval, 1.5f * kFrame);
    // A spawner left from this case would throw alongside the next one and spoil its timing.
    t.scene.Destroy(spawner.gameObject());
    t.Run(1, kFrame);
  }
}

TEST_F(SpawnerTest, ABurstThrowsItsLengthAndADrawAboveEveryThresholdEndsTheSchedule) {
  SpawnerManager& spawner = Spawner(SpawnerManager::TypeItem::Fruit, apple);
  // The first entry that reaches the draw wins: 50 gives the burst of three, 98 passes over the
  // first entry to the single piece, and 99 is beyond both.
  spawner.fruitRandom = {FruitRandom{3, 50}, FruitRandom{1, 98}};
  gm->PlayGame();

  NextDrawWillBe(50);
  spawner.SpawnRandom();
  EXPECT_EQ(Thrown("Fruit"), 3u);
  EXPECT_TRUE(spawner.IsScheduled(&SpawnerManager::SpawnRandom));

  NextDrawWillBe(98);
  spawner.SpawnRandom();
  EXPECT_EQ(Thrown("Fruit"), 4u);

  // The earlier calls left a launch scheduled; unless it is removed, the last check could not tell
  // whether the draw of 99 had scheduled one.
  spawner.CancelScheduled(&SpawnerManager::SpawnRandom);
  NextDrawWillBe(99);
  spawner.SpawnRandom();
  EXPECT_EQ(Thrown("Fruit"), 4u);
  EXPECT_FALSE(spawner.IsScheduled(&SpawnerManager::SpawnRandom));  // quiet until started again
}

TEST_F(SpawnerTest, ThePointsAngleIsTheLaunchDirection) {
  SpawnerManager& spawner = Spawner(SpawnerManager::TypeItem::Fruit, apple);
  engine::SceneObject& point = *points->GetChild(0);
  point.transform().SetPosition({1, -6, 0});
  struct Case {
    float degrees;
    engine::Vec2 velocity;
  };
  for (const Case c : {Case{0, {10, 0}}, Case{90, {0, 10}}, Case{180, {-10, 0}}}) {
    SCOPED_TRACE(c.degrees);
    point.transform().SetEulerAngles({0, 0, c.degrees});
    spawner.Spawn(10);
    Fruit* piece = t.scene.FindWithTag("Fruit")->GetComponent<Fruit>();
    EXPECT_EQ(piece->transform().position(), point.transform().position());
    // The speed of 10 is split by cosine and sine, so 90 degrees gives (0, 10) up to float
    // rounding.
    EXPECT_NEAR(piece->velocity.x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(piece->velocity.y, c.velocity.y, 1e-4f);
    EXPECT_EQ(piece->gravity, spawner.gravityFruit);
    // Taken out of play so that the next case's lookup by tag finds its own piece.
    SmartPool::Despawn(piece->gameObject());
  }
}

TEST_F(SpawnerTest, BombsHoldDuringAPowerUpWhileFruitGoesOn) {
  Spawner(SpawnerManager::TypeItem::Fruit, apple);
  Spawner(SpawnerManager::TypeItem::Boom, bomb);
  Play();
  t.RunSeconds(0.5f, kFrame);
  // Comes before the bomb spawner's first throw, due at 2 s, so even that one is held.
  GameEvents::TriggerEvent(GameEvent::Effect);
  t.RunSeconds(4.6f, kFrame);
  EXPECT_EQ(Thrown("Boom"), 0u);
  EXPECT_EQ(Thrown("Fruit"), 4u);  // at 2, 3, 4 and 5 s

  GameEvents::TriggerEvent(GameEvent::NoneEffect);
  EXPECT_NEAR(TimeToNextThrow("Boom"), 1, 1.5f * kFrame);  // one launch interval
  t.RunSeconds(0.5f, kFrame);
  GameEvents::TriggerEvent(GameEvent::NoneEffect);  // the wait was removed: the schedule goes on
  // Half of the 1 s interval has passed since the last bomb. Had the second NoneEffect started the
  // wait afresh, this would take a full second.
  EXPECT_NEAR(TimeToNextThrow("Boom"), 0.5f, 1.5f * kFrame);
}

TEST_F(SpawnerTest, ASpawnerHeldAtGameOverWakesOnceAtNoneEffectAndThrowsNothing) {
  SpawnerManager& spawner = Spawner(SpawnerManager::TypeItem::Item, apple);
  Play();
  GameEvents::TriggerEvent(GameEvent::Effect);
  gm->GameOver();
  EXPECT_FALSE(spawner.IsScheduled(&SpawnerManager::SpawnRandom));
  GameEvents::TriggerEvent(GameEvent::NoneEffect);
  EXPECT_TRUE(spawner.IsScheduled(&SpawnerManager::SpawnRandom));
  // Longer than the launch interval, so the scheduled call has run: with the game over it throws
  // nothing and does not schedule itself again.
  t.RunSeconds(3, kFrame);
  EXPECT_EQ(Thrown("Fruit"), 0u);
  EXPECT_FALSE(spawner.IsScheduled(&SpawnerManager::SpawnRandom));
}

TEST_F(SpawnerTest, NothingIsThrownWhileTimeStandsStill) {
  Spawner(SpawnerManager::TypeItem::Fruit, apple);
  Play();
  t.scene.time().SetTimeScale(0);
  t.RunSeconds(5, kFrame);
  EXPECT_EQ(Thrown("Fruit"), 0u);
  t.scene.time().SetTimeScale(1);
  // The full two seconds are still to come, because the delay does not run down while the time
  // scale is 0.
  EXPECT_NEAR(TimeToNextThrow("Fruit"), 2, 1.5f * kFrame);
}

}  // namespace
