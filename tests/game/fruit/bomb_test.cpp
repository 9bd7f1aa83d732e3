// A pooled bomb with its explosion animation: each time it goes off the
// animation plays from its start and its end (the StopBoom event) lets
// time run again, and a field cleared mid-explosion leaves no shake behind.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "game/flow/motion_preference.h"
#include "game/fruit/fruit.h"
#include "game/player/camera_control.h"
#include "game/pool/smart_pool.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_scene.h"

namespace {

constexpr float kExplosion = 0.5f;

struct BombTest : ::testing::Test {
  testing_support::TestScene t;
  engine::Animator* shake = nullptr;
  std::shared_ptr<engine::AnimatorController> explosion = [] {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "explode";
    clip->Event(kExplosion, "StopBoom");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->State("explode", clip);
    return controller;
  }();
  engine::ObjectTemplate bomb{"Bomb", [this](engine::SceneObject& root) {
                                root.SetTag("Boom");
                                root.AddComponent<engine::CircleCollider2D>();
                                auto& animator = root.AddComponent<engine::Animator>();
                                animator.runtimeAnimatorController = explosion;
                                animator.updateMode = engine::Animator::UpdateMode::UnscaledTime;
                                animator.SetEnabled(false);
                                root.AddComponent<Fruit>();
                              }};

  void SetUp() override {
    testing_support::AddEventBus(t.scene);
    shake = &testing_support::AddCameraShake(testing_support::AddMainCamera(t.scene));
    testing_support::AddGameManager(t.scene, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}).PlayGame();
  }
  Fruit& Throw() {
    Fruit& piece = *SmartPool::Spawn(&bomb, {}).GetComponent<Fruit>();
    piece.StartFruit({1, 0}, 0);
    return piece;
  }
};

TEST_F(BombTest, EveryExplosionOfTheSameBombEndsAndLetsTimeRunAgain) {
  Fruit* first = nullptr;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Fruit& piece = Throw();
    if (first) {
      ASSERT_EQ(&piece, first);  // the pool hands out the same bomb
    }
    first = &piece;
    t.RunSeconds(0.1f);
    piece.OnHit();
    EXPECT_EQ(t.scene.time().timeScale(), 0);
    EXPECT_TRUE(shake->GetBool("boom"));
    t.RunSeconds(kExplosion - 0.1f);
    EXPECT_EQ(t.scene.time().timeScale(), 0);
    t.RunSeconds(0.2f);
    EXPECT_EQ(t.scene.time().timeScale(), 1);
    EXPECT_FALSE(shake->GetBool("boom"));
    EXPECT_FALSE(piece.gameObject().activeSelf());
  }
}

// Reduced motion leaves the shake out; the explosion stops time all the same.
TEST_F(BombTest, WithReducedMotionTheCameraDoesNotShake) {
  t.prefs.SetInt(kReducedMotionKey, 1);
  Throw().OnHit();
  EXPECT_FALSE(shake->GetBool("boom"));
  EXPECT_EQ(t.scene.time().timeScale(), 0);
}

TEST_F(BombTest, ClearingTheFieldMidExplosionStopsTheShakeAndTheExplosion) {
  Fruit& piece = Throw();
  piece.OnHit();
  t.RunSeconds(0.2f);
  SmartPool::ReturnPoolAll();  // the player went home from the pause screen
  t.scene.time().SetTimeScale(1);
  EXPECT_FALSE(shake->GetBool("boom"));

  Fruit& again = Throw();
  ASSERT_EQ(&again, &piece);
  t.RunSeconds(1);
  EXPECT_TRUE(again.gameObject().activeSelf());  // flies on: no stale explosion ends it
  EXPECT_GT(again.transform().position().x, 0.9f);
}

TEST_F(BombTest, WithReducedMotionTheExplosionStopsTimeButTheCameraStaysStill) {
  t.prefs.SetInt("ReducedMotion", 1);
  Throw().OnHit();
  EXPECT_EQ(t.scene.time().timeScale(), 0);
  EXPECT_FALSE(shake->GetBool("boom"));
  t.RunSeconds(kExplosion + 0.1f);
  EXPECT_EQ(t.scene.time().timeScale(), 1);
}

}  // namespace
