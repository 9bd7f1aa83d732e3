// The player's standing: the next shop item and the game-over highlights.
#include "content/screens/standing.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "tests/support/game_scene_world.h"

namespace {

TEST(NextShopItemTest, IsTheCheapestItemNotOwnedOfEitherList) {
  testing_support::TestScene t;
  engine::PreferenceStore& prefs = t.scene.prefs();
  // Item 0 of each list is free. The others cost 300 and 800 among the heroes and 500 among the
  // places, so the cheapest one left moves from one list to the other and back.
  const std::vector<DataShop> heroes = {{"Ninja", "", 0, true}, {"Robot", "", 300, false}, {"Cat", "", 800, false}};
  const std::vector<DataShop> places = {{"Sunset", "", 0, true}, {"Bamboo", "", 500, false}};
  struct Case {
    std::vector<const char*> owned;
    const char* next;  // null: everything owned
  };
  // Ownership is stored under the list's name and the item's index: "character1" is Robot. With
  // Robot owned, Bamboo at 500 comes before Cat at 800.
  const Case cases[] = {{{}, "Robot"}, {{"character1"}, "Bamboo"}, {{"character1", "place1"}, "Cat"},
                        {{"character1", "character2", "place1"}, nullptr}};
  for (const Case& c : cases) {
    // All cases share one store, so what the last case owned is cleared first.
    for (const char* key : {"character1", "character2", "place1"}) prefs.DeleteKey(key);
    for (const char* key : c.owned) prefs.SetInt(key, 1);
    const auto next = content::NextShopItem(prefs, heroes, places);
    if (c.next) {
      ASSERT_TRUE(next.has_value()) << c.next;
      EXPECT_EQ(next->name, c.next);
    } else {
      EXPECT_FALSE(next.has_value());
    }
  }
}

struct ResultHighlightsTest : ::testing::Test, testing_support::GameSceneWorld {
  // The component sits on the same object as the scene's canvas.
  content::ResultHighlights& highlights() {
    return *t.scene.FindObjectOfType<engine::Canvas>()->gameObject().GetComponent<content::ResultHighlights>();
  }
};

TEST_F(ResultHighlightsTest, NewBestOnlyWhenTheGameBeatsTheBestItStartedWith) {
  // Against a best of 100, a score of 150 is a new best, while an equal 100 and a lower 40 are
  // not.
  t.scene.prefs().SetInt("BestScore", 100);
  GameManager& gm = *GameManager::Instance();
  struct Case {
    int score;
    bool newBest;
  };
  for (const Case c : {Case{150, true}, Case{100, false}, Case{40, false}}) {
    // The game has to start while the store still holds 100. By the time the highlights are
    // checked the store already says 150 in the first case, so a comparison with the stored value
    // would find no new best.
    GameEvents::TriggerEvent(GameEvent::Play);
    gm.PlayGame();
    gm.AddScore(c.score);
    t.scene.prefs().SetInt("BestScore", std::max(100, c.score));  // as the game-over screen stores it
    t.Run(1);
    EXPECT_EQ(highlights().newBest->activeSelf(), c.newBest) << "score " << c.score;
    t.scene.prefs().SetInt("BestScore", 100);
  }
}

TEST_F(ResultHighlightsTest, SaysHowFarTheBankIsFromTheNextItem) {
  GameManager::Instance()->coinTotal = 120;
  t.Run(1);
  EXPECT_EQ(highlights().progress->text, "180 more coins for Robot");
  // 120 coins of Robot's 300 fill 0.4 of the bar, and 180 are missing.
  EXPECT_NEAR(highlights().progressFill->transform().localScale().x, 0.4f, 1e-4);
}

}  // namespace
