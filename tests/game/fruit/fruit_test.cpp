/*
 * Throws pooled pieces in a small scene and checks what becomes of them: the path they fly, what a
 * hit does to fruit and bombs, and what power-up items change in the game manager. A test takes a
 * piece through Throw, which spawns and starts it, then steps frames or calls the piece's methods
 * directly. Results are read from the piece, the scene's clock, the game manager or the
 * HitCounter. Despawned pieces are handed out again, so an old reference may be a later throw's
 * piece.
 */
#include "game/fruit/fruit.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/animator.h"
#include "engine/io/asset_root.h"
#include "engine/io/resources.h"
#include "engine/platform/application.h"
#include "engine/platform/link_opener.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "game/player/camera_control.h"
#include "game/pool/smart_pool.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_scene.h"

namespace {

// Keeps two signals apart: hits counts calls through a piece's own hit list, booms counts Boom
// events from the bus. It subscribes on waking, and SetUp has added the bus by then.
class HitCounter : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  int hits = 0, booms = 0;
  void Awake() override { GameEvents::StartListening(GameEvent::Boom, this, &HitCounter::OnBoom); }
  void Count() { ++hits; }
  void OnBoom() { ++booms; }
};

const engine::TypeInfo& HitCounter::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<HitCounter>("HitCounter").Base(engine::Behaviour::Type());
  return info;
}

struct FruitTest : ::testing::Test {
  testing_support::TestScene t;
  GameManager* gm = nullptr;
  HitCounter* counter = nullptr;
  CameraControl* shake = nullptr;
  engine::ObjectTemplate apple = testing_support::FruitTemplate("Apple", {30, 30});
  engine::ObjectTemplate bomb = testing_support::BombTemplate();

  void SetUp() override {
    testing_support::AddEventBus(t.scene);
    shake = &testing_support::AddMainCamera(t.scene).AddComponent<CameraControl>();
    // Every power-up value differs from its default, so each item's effect shows.
    gm = &testing_support::AddGameManager(t.scene, {1, 1, 1, 1, 1}, {2, 3, 0.5f, 4, 3});
    gm->PlayGame();
    gm->speedTimeLevel = 0;
    gm->scaleSpeedFruit = 1;
    counter = &t.scene.CreateObject("counter").AddComponent<HitCounter>();
  }
  Fruit& Throw(engine::ObjectTemplate& tmpl, engine::Vec2 velocity, float gravity, engine::Vec3 at = {}) {
    auto& piece = SmartPool::Spawn(&tmpl, at);
    auto& fruit = *piece.GetComponent<Fruit>();
    // A spawned piece may have flown before; starting it gives it this throw's velocity and
    // gravity.
    fruit.StartFruit(velocity, gravity);
    return fruit;
  }
};

TEST_F(FruitTest, FliesABallisticPathAndGoesBackOnceBelowTheScreen) {
  Fruit& f = Throw(apple, {0, 10}, -10);
  const float angle = f.transform().eulerAngles().z;
  EXPECT_GE(angle, -45);
  EXPECT_LE(angle, 44);
  EXPECT_EQ(angle, static_cast<float>(static_cast<int>(angle)));  // whole degrees

  float highest = 0, timeOfHighest = 0;
  // 150 frames are 2.5 s. Thrown up at 10 against a gravity of 10, the piece peaks after 1 s at
  // 100 / 20 = 5 and ends the loop near 25 - 31.25 = -6.25, still above the bound of -7.5.
  for (int frame = 1; frame <= 150; ++frame) {
    t.Run(1);
    const float y = f.transform().position().y;
    if (y > highest) {
      highest = y;
      timeOfHighest = frame / 60.0f;
    }
  }
  EXPECT_NEAR(timeOfHighest, 1.0f, 0.05f);  // v / |g|
  EXPECT_NEAR(highest, 5.0f, 0.15f);
  // 30 degrees a second for 2.5 s is 75. From at most 44 the angle reaches 119, short of a half
  // turn, so a plain difference is enough.
  EXPECT_NEAR(f.transform().eulerAngles().z - angle, 30 * 2.5f, 1);
  t.RunSeconds(2.5f);  // below -1.5 x 5
  EXPECT_FALSE(f.gameObject().activeSelf());
}

TEST_F(FruitTest, SpeedLevelMakesTheSamePathFaster) {
  Fruit& slow = Throw(apple, {3, 0}, 0);
  t.RunSeconds(1);
  const float slowX = slow.transform().position().x;
  SmartPool::Despawn(slow.gameObject());
  // Without gravity the distance grows evenly with time: about 3 units in the first run's second,
  // about 6 at level 2.
  gm->timeScaleLevel = 2;
  Fruit& fast = Throw(apple, {3, 0}, 0);
  t.RunSeconds(1);
  EXPECT_NEAR(fast.transform().position().x, 2 * slowX, 0.05f);
}

TEST_F(FruitTest, SidewaysExitIsNotGivenBackUntilItFallsBelowTheBound) {
  Fruit& f = Throw(apple, {40, 0}, -1);
  t.RunSeconds(1);
  // After a second x is near 40 but y only about -0.5, far from the lower bound.
  EXPECT_GT(f.transform().position().x, 20);
  EXPECT_TRUE(f.gameObject().activeSelf());
}

TEST_F(FruitTest, SlashedFruitRunsItsHitListAndDisappearsEvenWithoutSplitEffect) {
  Fruit& f = Throw(apple, {0, 5}, -10);
  f.hit.AddListener(counter, &HitCounter::Count);
  f.OnHit();
  EXPECT_EQ(counter->hits, 1);
  EXPECT_FALSE(f.gameObject().activeSelf());
}

TEST_F(FruitTest, ASlashAndABombBuzzTheDeviceUnlessThePlayerSwitchedVibrationOff) {
  engine::RecordingLinkOpener links;
  engine::Resources resources{engine::AssetRoot()};
  engine::Application app{links, resources};
  t.scene.Provide(&app);
  Throw(apple, {0, 5}, -10).OnHit();
  EXPECT_EQ(app.vibrations(), 1u);
  Fruit& b = Throw(bomb, {0, 0}, 0);
  b.OnHit();
  EXPECT_EQ(app.vibrations(), 2u);
  b.StopBoom();
  // Changed while the app is in use: the count staying at 2 shows that the setting holds from the
  // very next hit.
  t.scene.prefs().SetInt("Vibration", 0);
  Throw(apple, {0, 5}, -10).OnHit();
  Throw(bomb, {0, 0}, 0).OnHit();
  EXPECT_EQ(app.vibrations(), 2u);
}

TEST_F(FruitTest, BombFreezesTheGameUntilItsExplosionEnds) {
  Fruit& flying = Throw(apple, {2, 0}, 0);
  Fruit& b = Throw(bomb, {0, 0}, 0, {1, 1, 0});
  // Both pointers are used again after the bomb has left play; the collider check at the end
  // relies on the pool returning the same instance.
  auto* collider = b.gameObject().GetComponent<engine::CircleCollider2D>();
  auto* explosion = b.gameObject().GetComponent<engine::Animator>();
  b.OnHit();
  EXPECT_EQ(counter->booms, 1);
  EXPECT_FALSE(collider->enabled());  // further rays pass through
  EXPECT_TRUE(explosion->enabled());
  EXPECT_EQ(t.scene.time().timeScale(), 0);
  EXPECT_TRUE(b.gameObject().activeSelf());

  const float x = flying.transform().position().x;
  t.RunSeconds(1);
  EXPECT_EQ(flying.transform().position().x, x);  // everything stands still

  b.StopBoom();
  EXPECT_EQ(t.scene.time().timeScale(), 1);
  EXPECT_FALSE(explosion->enabled());
  EXPECT_FALSE(b.gameObject().activeSelf());
  t.RunSeconds(0.5f);
  EXPECT_GT(flying.transform().position().x, x);

  Fruit& again = Throw(bomb, {0, 0}, 0);  // the same instance, ready to be hit again
  EXPECT_EQ(&again, &b);
  EXPECT_TRUE(collider->enabled());
}

TEST_F(FruitTest, PowerUpItemsReachTheGameManager) {
  struct Case {
    const char* item;
    void (Fruit::*use)();
    std::function<void(const GameManager&)> check;
  };
  const SettingGamePlay& effect = gm->effectSetting;
  const Case cases[] = {
      {"Smooth", &Fruit::Smooth,
       [&](const GameManager& g) {
         EXPECT_FLOAT_EQ(g.scaleTimeSmooth, effect.scaleTimeSmooth);
         EXPECT_FLOAT_EQ(g.speedSpawnBonus, 0.5f);
       }},
      {"SpawnBonus", &Fruit::SpawnBonus,
       [&](const GameManager& g) {
         EXPECT_FLOAT_EQ(g.speedSpawnBonus, effect.speedSpawnBonus);
         EXPECT_FLOAT_EQ(g.scaleSpeedFruit, effect.scaleSpeedFruit);
       }},
      {"DoubleScore", &Fruit::DoubleScore, [&](const GameManager& g) { EXPECT_EQ(g.xScore, effect.xScore); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Smooth and SpawnBonus are both checked on speedSpawnBonus; without the reset, a value left
    // by one case could pass for the next one's.
    gm->ResetEffect();
    Fruit& item = Throw(apple, {0, 0}, 0);
    (item.*c.use)();
    c.check(*gm);
  }
}

}  // namespace
