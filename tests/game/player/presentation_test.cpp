// The hero's presentation pieces: lanes, the trail, the badge.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "game/effects/xcombo_effect.h"
#include "game/flow/game_events.h"
#include "game/player/platform.h"
#include "game/player/slash.h"
#include "game/pool/smart_pool.h"
#include "tests/support/test_scene.h"

namespace {

// Both animators share one controller, yet each keeps its own value of the run flag: JumpDown
// clears it on the lower lane while the upper one still has it set.
TEST(PlatformTest, LanesRunOnlyWhileTheHeroRunsOnThem) {
  testing_support::TestScene t;
  auto lane = std::make_shared<engine::AnimatorController>();
  lane->Bool("run").State("still", nullptr);
  auto& up = t.scene.CreateObject("up").AddComponent<engine::Animator>();
  auto& down = t.scene.CreateObject("down").AddComponent<engine::Animator>();
  up.runtimeAnimatorController = down.runtimeAnimatorController = lane;
  auto& platform = t.scene.CreateObject("platform").AddComponent<Platform>();
  platform.upPlatform = &up;
  platform.downPlatform = &down;
  platform.RunUp();
  platform.RunDown();
  EXPECT_TRUE(up.GetBool("run") && down.GetBool("run"));
  platform.JumpDown();
  EXPECT_FALSE(down.GetBool("run"));
  EXPECT_TRUE(up.GetBool("run"));
  platform.StopAll();
  // The lower lane has already stopped by now, so the upper one shows that StopAll works.
  EXPECT_FALSE(up.GetBool("run") || down.GetBool("run"));
}

TEST(SlashTest, FollowsTheHeroThenFadesInPlaceAndGoesBackToThePool) {
  testing_support::TestScene t;
  engine::ObjectTemplate trail{"Trail", [](engine::SceneObject& root) {
                                 auto& p = root.AddComponent<engine::ParticleSystem>();
                                 p.startLifetime = 0.1f;
                                 // With no emission over time, only movement makes particles: at
                                 // 10 per unit, the hero's later move from 0 to 2 is worth about
                                 // 20.
                                 p.rateOverTime = 0;
                                 p.rateOverDistance = 10;
                                 root.AddComponent<Slash>();
                               }};
  auto& hero = t.scene.CreateObject("hero");
  auto& obj = SmartPool::Spawn(&trail, {});
  auto& slash = *obj.GetComponent<Slash>();
  slash.StartSlash(hero.transform());
  slash.SetColor(engine::Color::Rgba8(255, 0, 0));
  EXPECT_EQ(obj.parent(), &hero);
  EXPECT_EQ(slash.particle()->startColor, engine::Color::Rgba8(255, 0, 0));
  t.Run(1);
  hero.transform().SetPosition({2, 0, 0});
  // No frame has run since the hero moved: the trail follows at once because it is the hero's
  // child.
  EXPECT_EQ(obj.transform().position().x, 2);
  t.Run(1);
  const size_t emitted = slash.particle()->particleCount();
  EXPECT_GT(emitted, 0u);

  slash.StopSlash();
  // Letting go of the hero keeps the trail's world position, so it stays at x = 2 when the hero
  // goes on to 5.
  EXPECT_EQ(obj.parent(), nullptr);
  hero.transform().SetPosition({5, 0, 0});
  t.Run(1);
  EXPECT_EQ(obj.transform().position().x, 2);
  EXPECT_LE(slash.particle()->particleCount(), emitted);  // no more emission once landed
  EXPECT_TRUE(obj.activeSelf());
  // Just longer than the 0.1 s particle lifetime set in the template.
  t.RunSeconds(0.12f);
  EXPECT_FALSE(obj.activeSelf());  // given back after the particles' lifetime

  t.RunSeconds(1);  // spares are kept, not removed from the scene
  // Read before the next spawn, so that an unchanged count proves a reuse and not a new copy.
  const int created = SmartPool::CreatedCount();
  EXPECT_EQ(&SmartPool::Spawn(&trail, {}), &obj);
  EXPECT_EQ(SmartPool::CreatedCount(), created);
}

TEST(SlashTest, AReusedTrailDropsTheGiveBackAndParticlesOfItsLastJump) {
  testing_support::TestScene t;
  engine::ObjectTemplate trail{"Trail", [](engine::SceneObject& root) {
                                 // Long enough that the give-back is still pending when the trail
                                 // is handed out again.
                                 root.AddComponent<engine::ParticleSystem>().startLifetime = 0.5f;
                                 root.AddComponent<Slash>();
                               }};
  auto& hero = t.scene.CreateObject("hero");
  auto& obj = SmartPool::Spawn(&trail, {});
  auto& slash = *obj.GetComponent<Slash>();
  slash.StartSlash(hero.transform());
  // The hero never moves in this test, so the particles are emitted by hand.
  slash.particle()->Emit(5);
  slash.StopSlash();  // its give-back is due in 0.5 s
  SmartPool::ReturnPoolAll();  // the playfield is cleared while it fades

  // The checks below go through the old references, so they mean something only if the pool hands
  // out the same object.
  ASSERT_EQ(&SmartPool::Spawn(&trail, {}), &obj);
  slash.StartSlash(hero.transform());
  EXPECT_EQ(slash.particle()->particleCount(), 0u);
  // Runs past the 0.5 s at which the first jump's give-back was due; had it survived, it would
  // switch the trail off here.
  t.RunSeconds(0.6f);
  EXPECT_TRUE(obj.activeSelf());  // the earlier give-back did not cut this jump short
  EXPECT_EQ(obj.parent(), &hero);
}

TEST(XcomboEffectTest, BadgeShowsUntilTheChainBreaksOrAGameStarts) {
  testing_support::TestScene t;
  auto& obj = t.scene.CreateObject("badge");
  auto& image = obj.AddComponent<engine::Image>();
  auto& badge = obj.AddComponent<XcomboEffect>();
  badge.badge = &image;
  badge.DePlay();  // not showing: nothing
  auto sprite = std::make_shared<engine::Sprite>();
  badge.Play(sprite);
  EXPECT_TRUE(badge.isCombo);
  EXPECT_TRUE(image.enabled());
  EXPECT_EQ(image.sprite, sprite);
  // The badge hears the event itself and hides within this call, as no frame runs before the
  // checks.
  GameEvents::TriggerEvent(GameEvent::Play);
  EXPECT_FALSE(badge.isCombo);
  EXPECT_FALSE(image.enabled());
  badge.DePlay();  // a second one in a row does nothing
  EXPECT_FALSE(badge.isCombo);
}

}  // namespace
