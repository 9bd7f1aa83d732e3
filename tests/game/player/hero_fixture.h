// A play field for tests of the hero and its taps: a 1080 x 1920 screen, a
// camera of half-height 5, lanes at y = 2 and y = -2 with their animators,
// the game manager and clock, and one hero on the lower lane at x = 0,
// facing left, that starts at "Play".
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "game/flow/time_game_play.h"
#include "game/fruit/fruit.h"
#include "game/player/camera_control.h"
#include "game/player/platform.h"
#include "game/player/player_control.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_scene.h"

namespace testing_support {

struct HeroFixture : ::testing::Test {
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr float kUp = 2, kDown = -2;

  // Services outlive the scene that points at them.
  engine::Screen screen{1080, 1920};
  engine::Input input;
  TestScene t;
  GameManager* gm = nullptr;
  TimeGamePlay* clock = nullptr;
  Platform* platform = nullptr;
  PlayerControl* hero = nullptr;

  void SetUp() override {
    t.scene.Provide(&screen);
    t.scene.Provide(&input);
    t.scene.AddSystem(input);
    testing_support::AddEventBus(t.scene);
    testing_support::AddCameraShake(testing_support::AddMainCamera(t.scene));
    gm = &testing_support::AddGameManager(t.scene, {1, 1, 1, 1, 1}, {1, 1, 1, 2, 1});
    gm->speedTimeLevel = 0;
    clock = &t.scene.CreateObject("Clock").AddComponent<TimeGamePlay>();

    auto lane = std::make_shared<engine::AnimatorController>();
    lane->Bool("run").State("lane", nullptr);
    auto& up = t.scene.CreateObject("up").AddComponent<engine::Animator>();
    auto& down = t.scene.CreateObject("down").AddComponent<engine::Animator>();
    up.runtimeAnimatorController = down.runtimeAnimatorController = lane;
    up.transform().SetPosition({0, kUp, 0});
    down.transform().SetPosition({0, kDown, 0});
    platform = &t.scene.CreateObject("Platform").AddComponent<Platform>();
    platform->upPlatform = &up;
    platform->downPlatform = &down;

    auto look = std::make_shared<engine::AnimatorController>();
    look->Trigger("run").Trigger("sit").Trigger("jump").State("pose", nullptr);
    auto& body = t.scene.CreateObject("Hero");
    body.SetTag("Player");
    body.transform().SetPosition({0, kDown, 0});
    body.AddComponent<engine::Animator>().runtimeAnimatorController = look;
    hero = &body.AddComponent<PlayerControl>();
    hero->speedMove = 2;
    hero->speedJump = 6;
    hero->pointUp = &up.gameObject();
    hero->pointDown = &down.gameObject();
    hero->platform = platform;
  }

  /// What the screen manager does at the play button.
  void StartGame() {
    gm->PlayGame();
    clock->StartTime();
    GameEvents::TriggerEvent(GameEvent::Play);
  }
  /// Steps frames until `done` holds; false if `limit` seconds pass first.
  bool RunUntil(const std::function<bool()>& done, float limit = 5) {
    for (float elapsed = 0; elapsed < limit; elapsed += kFrame) {
      if (done()) return true;
      t.Run(1, kFrame);
    }
    return done();
  }
  bool RunUntilState(PlayerControl::StatePlayer state) {
    return RunUntil([&] { return hero->state == state; });
  }
  float HeroX() const { return hero->transform().position().x; }
  float HeroY() const { return hero->transform().position().y; }

  /// A still piece with a small hit area, as the spawners throw them.
  Fruit& Piece(const char* tag, engine::Vec2 at, float radius = 0.05f) {
    auto& obj = t.scene.CreateObject(tag);
    obj.SetTag(tag);
    obj.transform().SetPosition({at.x, at.y, 0});
    obj.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
    if (std::string_view(tag) == "Boom") obj.AddComponent<engine::Animator>().SetEnabled(false);
    return obj.AddComponent<Fruit>();
  }
  static bool Slashed(const Fruit& piece) { return !piece.gameObject().activeSelf(); }
};

}  // namespace testing_support
