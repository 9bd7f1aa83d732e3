/*
 * Plays the real game scene in a test world, pressing buttons by object name, running frames and
 * reading back the scene, the mixer and the log. The fixture finds the buttons and treats every
 * log line above or below Info level as a problem, so a test can end by demanding a quiet log. A
 * press takes effect over the following frames, which is why the tests run at least one frame
 * before they look for what it brought up.
 */
#include "content/game_scene.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/io/asset_root.h"
#include "engine/io/resources.h"
#include "engine/render/sprite_assets.h"
#include "engine/ui/button.h"
#include "game/flow/game_manager.h"
#include "game/fruit/fruit.h"
#include "game/fruit/spawner_manager.h"
#include "game/player/player_control.h"
#include "game/pool/smart_pool.h"
#include "screens/ui_manager.h"
#include "tests/support/game_scene_world.h"

namespace {

struct GameSceneTest : ::testing::Test, testing_support::GameSceneWorld {
  // Null both when no such object is found and when the object has no button, so callers check it
  // before pressing.
  engine::Button* ButtonNamed(const char* name) {
    engine::SceneObject* object = t.scene.Find(name);
    return object ? object->GetComponent<engine::Button>() : nullptr;
  }
  size_t Problems() const {
    size_t count = 0;
    for (const auto& line : log.Lines()) count += line.level != engine::LogLevel::Info;
    return count;
  }
  // The text shown when a Problems() check fails; empty if the log holds nothing but Info lines.
  std::string FirstProblem() const {
    for (const auto& line : log.Lines())
      if (line.level != engine::LogLevel::Info) return line.text;
    return {};
  }
};

TEST_F(GameSceneTest, BuildsCleanlyWithTheNamedButtonsWired) {
  EXPECT_EQ(Problems(), 0u) << FirstProblem();
  // Only the home screen shows at first; its play button starts a game.
  engine::Button* play = ButtonNamed("PlayButton");
  ASSERT_NE(play, nullptr);
  EXPECT_FALSE(play->onClick.Empty());
  EXPECT_EQ(t.scene.Find("PauseButton"), nullptr);
  play->onClick.Invoke();
  t.Run(2);
  for (const char* name : {"PauseButton"}) {
    engine::Button* button = ButtonNamed(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_FALSE(button->onClick.Empty());
  }
  ButtonNamed("PauseButton")->onClick.Invoke();
  t.Run(2);
  for (const char* name : {"ResumeButton", "HomeButton"}) EXPECT_NE(ButtonNamed(name), nullptr) << name;
  ButtonNamed("ResumeButton")->onClick.Invoke();
  // Ends the game directly instead of playing until the clock runs out.
  t.scene.FindObjectOfType<UiManager>()->GameOver();
  t.Run(2);
  for (const char* name : {"ReplayButton", "HomeButton"}) EXPECT_NE(ButtonNamed(name), nullptr) << name;
  EXPECT_EQ(Problems(), 0u) << FirstProblem();
}

TEST_F(GameSceneTest, TheStoredVolumesReachTheMixerAndTheMusicPlaysOnItsOwnBus) {
  t.prefs.SetInt("MusicVolume", 30);
  t.prefs.SetInt("EffectsVolume", 0);
  // The scene is built again because the volumes were stored after the fixture's own build. Stored
  // values are percentages: 30 becomes a bus volume of 0.3.
  t.scene.Load(BuildGameScene);  // the next start
  EXPECT_FLOAT_EQ(t.audio.busVolume(engine::AudioBus::Music), 0.3f);
  EXPECT_FLOAT_EQ(t.audio.busVolume(engine::AudioBus::Effects), 0);
  int music = 0;
  for (const engine::AudioSource* source : t.scene.FindObjectsOfType<engine::AudioSource>()) {
    // Compares two yes/no answers, so it fails for a looping effect as well as for music that does
    // not loop.
    EXPECT_EQ(source->bus == engine::AudioBus::Music, source->loop) << source->gameObject().name();
    music += source->bus == engine::AudioBus::Music;
  }
  EXPECT_EQ(music, 1);
}

TEST_F(GameSceneTest, AGameThrowsPiecesAndTheHeroJumps) {
  ButtonNamed("PlayButton")->onClick.Invoke();
  t.RunSeconds(12);
  const GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->isPlaying);
  EXPECT_GT(SmartPool::CreatedCount(), 0);
  EXPECT_FALSE(t.scene.FindGameObjectsWithTag("Fruit").empty());
  PlayerControl* hero = t.scene.FindObjectOfType<PlayerControl>();
  ASSERT_NE(hero, nullptr);
  // Nothing here asks the hero to jump, so a second jump would be one nobody ordered.
  EXPECT_EQ(hero->jumpsStarted(), 1);  // the jump every game starts with
  EXPECT_EQ(Problems(), 0u) << FirstProblem();
}

TEST_F(GameSceneTest, EveryBombExplosionEndsAndGivesTimeBack) {
  ButtonNamed("PlayButton")->onClick.Invoke();
  t.Run(1);
  const engine::ObjectTemplate* bomb = nullptr;
  for (auto* spawner : t.scene.FindObjectsOfType<SpawnerManager>())
    if (spawner->item == SpawnerManager::TypeItem::Boom) bomb = spawner->listFruit.front();
  ASSERT_NE(bomb, nullptr);
  // The same pooled bomb twice: its explosion must play again the second time.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Spawned at the origin, which is where the penalty number is expected to appear below.
    engine::SceneObject& piece = SmartPool::Spawn(bomb, {0, 0, 0});
    piece.GetComponent<Fruit>()->StartFruit({0, 0}, -9);
    t.Run(1);
    piece.GetComponent<Fruit>()->OnHit();
    EXPECT_EQ(t.scene.time().timeScale(), 0);
    // Each round expects its own number object: AddTime_00 first, then AddTime_01.
    engine::SceneObject* penalty = t.scene.Find("AddTime_0" + std::to_string(round));
    ASSERT_NE(penalty, nullptr);
    const engine::Vec3 clockSide = t.scene.Find("AddTimePoint")->transform().position();
    t.Run(1);
    EXPECT_EQ(penalty->transform().position().xy(), (engine::Vec2{0, 0}));  // starts at the explosion
    // The bomb's body stays hidden until the bomb is gone.
    engine::SceneObject* body = piece.FindChild("body");
    ASSERT_NE(body, nullptr);
    // Checks before each step and stops once the bomb is switched off. Sixty frames is the limit;
    // a bomb still active then fails the check after the loop.
    for (int frame = 0; frame < 60 && piece.activeSelf(); ++frame) {
      EXPECT_FALSE(body->activeInHierarchy()) << "frame " << frame;
      t.Run(1);
    }
    // The hit stopped time, so the explosion has to finish while the time scale is 0 and then set
    // it back to 1.
    EXPECT_EQ(t.scene.time().timeScale(), 1);
    EXPECT_FALSE(piece.activeSelf());
    t.RunSeconds(0.5f);
    EXPECT_NEAR(penalty->transform().position().x, clockSide.x, 1e-3);  // ...and flies to the clock
    EXPECT_NEAR(penalty->transform().position().y, clockSide.y, 1e-3);
  }
  EXPECT_EQ(Problems(), 0u) << FirstProblem();
}

}  // namespace
