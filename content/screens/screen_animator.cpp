/*
 * Builds the state machine that brings the game's screens in, one state per bool. Each state plays
 * a short scale-up on its own screen and also writes whether the pause screen is active. Other
 * code only sets the bools; the transitions' conditions settle which screen wins when several are
 * set.
 */
#include "content/screens/screens.h"
#include "content/world_kit.h"
#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"

namespace content {

namespace {

using engine::AnimatedProperty;
using engine::AnimatorCondition;
using engine::AnimatorConditionMode;

/// A state's clip: the screen at `path` grows into place, and the pause
/// screen shows only in the pause state.
std::shared_ptr<engine::AnimationClip> ScreenIn(const char* name, const std::string& path, bool paused) {
  auto clip = MakeClip(name, 0.25f, false);
  clip->Curve(path, AnimatedProperty::ScaleX, {{0, 0.86f}, {0.16f, 1.03f}, {0.25f, 1}});
  clip->Curve(path, AnimatedProperty::ScaleY, {{0, 0.86f}, {0.16f, 1.03f}, {0.25f, 1}});
  // Every state writes this key, not just the pause one, so leaving pause for any other state
  // hides the pause screen again.
  clip->Curve("PauseScreen", AnimatedProperty::Active, {{0, paused ? 1.0f : 0.0f}});
  return clip;
}

AnimatorCondition Is(const char* parameter) { return {AnimatorConditionMode::If, parameter}; }
AnimatorCondition IsNot(const char* parameter) { return {AnimatorConditionMode::IfNot, parameter}; }

}  // namespace

engine::Animator& BuildScreenAnimator(engine::SceneObject& canvas) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->Bool("home").Bool("play").Bool("pause").Bool("gameOver");
  // Paths start at the canvas and must match the object names the screen builders use.
  controller->State("home", ScreenIn("home_in", "HomeScreen/Content", false))
      .State("play", ScreenIn("play_in", "PlayHud/TopBar", false))
      .State("pause", ScreenIn("pause_in", "PauseScreen/Panel", true))
      .State("gameOver", ScreenIn("game_over_in", "GameOverScreen/Panel", false));
  // Pause lies over play and wins; game over and home follow their bools.
  controller->Transition({"", "pause", {Is("pause")}});
  // The conditions exclude one another, so at most one transition applies: with "play" and "pause"
  // both set only pause passes, and once "pause" is cleared play passes again.
  controller->Transition({"", "gameOver", {Is("gameOver"), IsNot("pause")}});
  controller->Transition({"", "home", {Is("home"), IsNot("pause"), IsNot("gameOver")}});
  controller->Transition({"", "play", {Is("play"), IsNot("pause"), IsNot("gameOver"), IsNot("home")}});
  auto& animator = canvas.AddComponent<engine::Animator>();
  animator.runtimeAnimatorController = controller;
  animator.updateMode = engine::Animator::UpdateMode::UnscaledTime;
  return animator;
}

}  // namespace content
