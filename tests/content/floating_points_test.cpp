// A slash's points float up from the piece, as many as the slash scores:
// DOUBLE SCORE counts from its own item on.
#include "content/feedback/floating_points.h"

#include <gtest/gtest.h>

#include "content/scene_content.h"
#include "engine/render/text_mesh.h"
#include "game/flow/game_manager.h"
#include "game/fruit/fruit.h"
#include "game/pool/smart_pool.h"
#include "screens/ui_manager.h"
#include "tests/support/game_scene_world.h"

namespace {

struct FloatingPointsTest : ::testing::Test, testing_support::GameSceneWorld {
  const engine::ObjectTemplate* Template(const char* name) {
    const auto* content = t.scene.FindObjectOfType<content::SceneContent>();
    for (const auto& kind : content->templates())
      if (kind->name == name) return kind.get();
    return nullptr;
  }
  /// Throws a piece of `kind` at `at` and slashes it; the newest number's figure.
  std::string Slash(const char* kind, engine::Vec3 at) {
    const engine::ObjectTemplate* prefab = Template(kind);
    if (!prefab) return "no " + std::string(kind);
    engine::SceneObject& piece = SmartPool::Spawn(prefab, at);
    piece.GetComponent<Fruit>()->OnHit();
    t.Run(1);
    std::string newest;
    for (const auto& number : points->numbers)
      if (number->gameObject().activeSelf() && std::abs(number->transform().position().x - at.x) < 0.01f)
        newest = number->text;
    return newest;
  }
  content::FloatingPoints* points = nullptr;
};

TEST_F(FloatingPointsTest, EachSlashFloatsWhatItScoredFromWhereItWas) {
  t.scene.FindObjectOfType<UiManager>()->StartGamePlay();
  t.Run(2);
  points = t.scene.FindObjectOfType<content::FloatingPoints>();
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(Slash("Apple", {-1, 0, 0}), "+10");
  EXPECT_EQ(Slash("ItemDouble", {0.5f, 0.5f, 0}), "+20");  // the item's own points are doubled
  EXPECT_EQ(Slash("Apple", {1.5f, -1, 0}), "+20");
  EXPECT_EQ(points->inFlight(), 3);
  // Past the pool's size, the oldest numbers are handed out again.
  for (int i = 0; i < 20; ++i) Slash("Apple", {0.1f * static_cast<float>(i), 0, 0});
  EXPECT_EQ(points->inFlight(), static_cast<int>(points->numbers.size()));
  t.RunSeconds(1);
  EXPECT_EQ(points->inFlight(), 0);
}

}  // namespace
