/*
 * Checks that pause and unpause events set an animator's speed to 0 and back to 1, and that a
 * disabled component no longer reacts.
 */
#include "game/flow/fix_pause_game.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/flow/game_events.h"
#include "tests/support/test_scene.h"

namespace {

TEST(FixPauseGameTest, FreezesItsAnimatorWhilePausedAndForgetsTheBusWhenDisabled) {
  testing_support::TestScene t;
  auto& obj = t.scene.CreateObject("bomb");
  auto& animator = obj.AddComponent<engine::Animator>();
  // Kept inactive while it is wired, so the component does not wake before it has its animator.
  obj.SetActive(false);
  auto& fix = obj.AddComponent<FixPauseGame>();
  fix.anima = &animator;
  obj.SetActive(true);

  GameEvents::TriggerEvent(GameEvent::Pause);
  EXPECT_EQ(animator.speed, 0);
  GameEvents::TriggerEvent(GameEvent::Pause);  // each pause adds one more UnPause registration: harmless
  GameEvents::TriggerEvent(GameEvent::UnPause);
  EXPECT_EQ(animator.speed, 1);

  fix.SetEnabled(false);
  // 0.5 differs from both values the component writes, so either handler still registered would
  // show.
  animator.speed = 0.5f;
  GameEvents::TriggerEvent(GameEvent::Pause);
  GameEvents::TriggerEvent(GameEvent::UnPause);
  EXPECT_EQ(animator.speed, 0.5f);
}

}  // namespace
