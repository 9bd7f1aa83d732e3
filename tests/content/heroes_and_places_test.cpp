// Every hero and every place of the game scene plays: chosen in the shop's
// indices, a game starts with exactly that hero and place switched on, their
// pictures loaded, and no other hero or place holding any picture.
#include <gtest/gtest.h>

#include "content/game_scene.h"
#include "engine/core/log.h"
#include "engine/io/asset_root.h"
#include "engine/io/resources.h"
#include "engine/render/sprite_assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "game/flow/game_manager.h"
#include "screens/load_game_play.h"
#include "screens/ui_manager.h"
#include "shop/shop_selection.h"
#include "tests/support/game_scene_world.h"

namespace {

/// Whether any sprite renderer under `root` (switched off ones too) holds a picture.
bool HoldsPictures(const engine::SceneObject& root) {
  for (const engine::SpriteRenderer* r : root.GetComponentsInChildren<engine::SpriteRenderer>(true))
    if (r->sprite) return true;
  return false;
}

struct Played {
  int character, place;
};

class HeroesAndPlacesTest : public ::testing::TestWithParam<Played>, protected testing_support::GameSceneWorld {};

TEST_P(HeroesAndPlacesTest, AGameStartsWithTheChosenHeroAndPlaceOnly) {
  const Played choice = GetParam();
  t.Run(1);
  ShopSelection& chosen = t.scene.session().Get<ShopSelection>();
  chosen.characterActive = choice.character;
  chosen.placeActive = choice.place;
  t.scene.Find("PlayButton")->GetComponent<engine::Button>()->onClick.Invoke();
  t.RunSeconds(3);

  const auto* loader = dynamic_cast<const LoadGamePlay*>(GameManager::Instance()->stage.Get());
  ASSERT_NE(loader, nullptr);
  ASSERT_EQ(loader->players.size(), 4u);
  ASSERT_EQ(loader->backGrounds.size(), 3u);
  for (size_t i = 0; i < loader->players.size(); ++i) {
    const bool chosen = static_cast<int>(i) == choice.character;
    EXPECT_EQ(loader->players[i]->activeSelf(), chosen) << "hero " << i;
    EXPECT_EQ(HoldsPictures(*loader->players[i]), chosen) << "hero " << i;
  }
  for (size_t i = 0; i < loader->backGrounds.size(); ++i) {
    const bool chosen = static_cast<int>(i) == choice.place;
    for (const auto* piece : {&loader->backGrounds[i], &loader->BridgeUp[i], &loader->BridgeDown[i]}) {
      EXPECT_EQ((*piece)->activeSelf(), chosen) << (*piece)->name();
      EXPECT_EQ(HoldsPictures(**piece), chosen) << (*piece)->name();
    }
  }
  EXPECT_TRUE(GameManager::Instance()->isPlaying);
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryHeroAndPlace, HeroesAndPlacesTest,
                         ::testing::Values(Played{0, 0}, Played{1, 1}, Played{2, 2}, Played{3, 0}));

}  // namespace
