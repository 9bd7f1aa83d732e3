// What a test of a game component needs around it: the game event bus, the
// main camera (with its bomb shake when asked) and the game manager.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "game/fruit/fruit.h"
#include "game/player/camera_control.h"

namespace testing_support {

inline GameEvents& AddEventBus(engine::Scene& scene) {
  return scene.CreateObject("GameEvents").AddComponent<GameEvents>();
}

/// The main camera, orthographic size 5 (the game's view).
inline engine::SceneObject& AddMainCamera(engine::Scene& scene) {
  auto& camera = scene.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>().orthographicSize = 5;
  return camera;
}

/// The camera's bomb shake with an animator that knows its "boom" parameter.
inline engine::Animator& AddCameraShake(engine::SceneObject& camera) {
  auto shaking = std::make_shared<engine::AnimatorController>();
  shaking->Bool("boom").State("still", nullptr);
  auto& animator = camera.AddComponent<engine::Animator>();
  animator.runtimeAnimatorController = shaking;
  camera.AddComponent<CameraControl>().anima = &animator;
  return animator;
}

/// A thrown piece tagged "Fruit", spinning within `spin` degrees per second.
inline engine::ObjectTemplate FruitTemplate(std::string name, engine::Vec2 spin) {
  return {std::move(name), [spin](engine::SceneObject& root) {
            root.SetTag("Fruit");
            root.AddComponent<Fruit>().randomAngle = spin;
          }};
}

/// A bomb with its hit area and a switched-off explosion animator.
inline engine::ObjectTemplate BombTemplate() {
  return {"Bomb", [](engine::SceneObject& root) {
            root.SetTag("Boom");
            root.AddComponent<engine::CircleCollider2D>();
            root.AddComponent<engine::Animator>().SetEnabled(false);
            root.AddComponent<Fruit>();
          }};
}

inline GameManager& AddGameManager(engine::Scene& scene, SettingGamePlay normal, SettingGamePlay effect) {
  auto& gm = scene.CreateObject("GameManager").AddComponent<GameManager>();
  gm.defaultSetting = normal;
  gm.effectSetting = effect;
  return gm;
}

}  // namespace testing_support
