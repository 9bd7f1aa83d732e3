// The shop's entries in the real scene: greyed prices out of reach, what a
// tap tells the player, and the USE label of owned items not in use.
#include "content/screens/shop_entry_look.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "tests/support/game_scene_world.h"
#include "tests/support/ui_cover.h"

namespace {

struct ShopEntryLookTest : ::testing::Test, testing_support::GameSceneWorld {
  void SetUp() override { t.Run(2); }  // the shop hides itself before the first frame
  // Calls the button's handler directly, so neither its position nor anything lying over it
  // matters here. The frame afterwards lets the scene show the result. A missing object ends only
  // this helper, not the test that called it.
  void Click(const char* name) {
    engine::SceneObject* object = t.scene.Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::Button>()->onClick.Invoke();
    t.Run(1);
  }
  engine::SceneObject& Row(const char* name) { return *t.scene.Find(name); }
  // The search includes inactive children, and the text counts only while it is active in the
  // hierarchy. A hidden notice that still holds its last words therefore reads as empty, the same
  // as no notice at all.
  std::string Notice() {
    engine::SceneObject* notice = t.scene.Find("Notice");
    const engine::Text* text = notice ? notice->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text && text->gameObject().activeInHierarchy() ? text->text : "";
  }
};

TEST_F(ShopEntryLookTest, APlaceOutOfReachIsGreyAndSaysWhatIsMissingThenBuyingItSaysSo) {
  GameManager& gm = *GameManager::Instance();
  gm.coinTotal = 120;
  Click("ShopButton");
  Click("PlacesTab");
  const engine::Image* face = t.scene.Find("BuyPlace1")->GetComponent<engine::Image>();
  EXPECT_LT(face->color.r, 0.8f);  // 500 is out of reach
  Click("BuyPlace1");
  // The price of 500 less the 120 in the bank leaves 380.
  EXPECT_EQ(Notice(), "You need 380 more coins");
  engine::Text& line = *t.scene.Find("Notice")->GetComponentInChildren<engine::Text>();
  // Comparing with an empty list, rather than asking for a yes or no, makes a failure print what
  // lies over the line.
  EXPECT_EQ(testing_support::GraphicsCovering(t.scene, line), std::vector<std::string>{});
  EXPECT_FALSE(Row("Place0").FindChild("Use")->activeSelf());  // in use

  // 600 covers the price of 500; the next frame has to turn the face white without the shop being
  // opened again.
  gm.coinTotal = 600;
  t.Run(1);
  EXPECT_EQ(face->color, engine::Color::White());
  Click("BuyPlace1");
  EXPECT_EQ(Notice(), "Bamboo Dusk is yours!");
  // Buying a place also puts it in use, so the USE label appears on the place that was left and
  // stays off the new one.
  EXPECT_TRUE(Row("Place0").FindChild("Use")->activeSelf());  // owned, no longer in use
  EXPECT_FALSE(Row("Place1").FindChild("Use")->activeSelf());
  t.RunSeconds(3);
  EXPECT_EQ(Notice(), "");  // the line goes after a moment
}

TEST_F(ShopEntryLookTest, TheNoAdvertsPriceIsGreyOutOfReachLikeTheEntries) {
  GameManager& gm = *GameManager::Instance();
  gm.coinTotal = 100;
  Click("ShopButton");
  const engine::Image* face = t.scene.Find("BuyNoAds")->GetComponent<engine::Image>();
  EXPECT_LT(face->color.r, 0.8f);
  // The same face is checked on both sides of the price: darkened at 100 coins, plain white at
  // 5000.
  gm.coinTotal = 5000;
  t.Run(1);
  EXPECT_EQ(face->color, engine::Color::White());
}

TEST_F(ShopEntryLookTest, EachNameKeepsToOneLineClearOfThePriceAndTheInUseTick) {
  Click("ShopButton");
  struct Entry {
    const char* tab;
    const char* row;
    const char* buy;
  };
  // Two rows from each list, the first one and a later one; the tab is clicked before its row is
  // measured.
  for (const Entry& e : {Entry{"CharactersTab", "Character0", "BuyCharacter0"}, Entry{"CharactersTab", "Character3", "BuyCharacter3"},
                         Entry{"PlacesTab", "Place0", "BuyPlace0"}, Entry{"PlacesTab", "Place2", "BuyPlace2"}}) {
    SCOPED_TRACE(e.row);
    Click(e.tab);
    engine::SceneObject* row = t.scene.Find(e.row);
    ASSERT_NE(row, nullptr);
    engine::SceneObject& label = *row->FindChild("Name");
    EXPECT_TRUE(label.GetComponent<engine::Text>()->fitOneLine);
    const engine::Rect text = engine::UiRect(label).canvasRect();
    // The name must clear both neighbours, the tick and the buy button, whether or not the tick is
    // showing for this row.
    for (engine::SceneObject* beside : {row->FindChild("InUse")->FindChild("Check"), row->FindChild(e.buy)})
      EXPECT_FALSE(testing_support::Overlap(text, engine::UiRect(*beside).canvasRect())) << beside->name();
  }
}

TEST_F(ShopEntryLookTest, TheNewHeroPopupShowsTheHeroJustBought) {
  GameManager::Instance()->coinTotal = 1000;
  Click("ShopButton");
  Click("BuyCharacter2");
  const engine::SceneObject* picture = t.scene.Find("BoughtPopup")->FindChild("Window")->FindChild("Hero");
  ASSERT_NE(picture, nullptr);
  const auto* image = picture->GetComponent<engine::Image>();
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite, Row("Character2").GetComponent<content::ShopEntryLook>()->picture);
  // The picture of another hero must differ, or the equality above would also hold if all entries
  // shared one sprite.
  EXPECT_NE(image->sprite, Row("Character1").GetComponent<content::ShopEntryLook>()->picture);
}

}  // namespace
