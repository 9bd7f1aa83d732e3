/*
 * Builds small scenes by hand to check two shop behaviours: row images taking alternating colours,
 * and two panels of which the manager shows one. Both tests keep the object under test inactive
 * while its fields are filled in, then activate it and compare the result.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "shop/setting_item_shop.h"
#include "shop/shop_manager.h"
#include "tests/support/test_scene.h"

namespace {

TEST(SettingItemShops, EntriesAlternateColoursByChildIndex) {
  testing_support::TestScene t;
  const engine::Color light = engine::Color::Rgba8(250, 240, 220), dark = engine::Color::Rgba8(230, 210, 180);
  engine::SceneObject& list = t.scene.CreateObject("List");
  list.SetActive(false);
  std::vector<engine::Image*> rows;
  for (int i = 0; i < 5; ++i) rows.push_back(&t.scene.CreateObject("row", &list).AddComponent<engine::Image>());
  t.scene.CreateObject("spacer", &list);  // a child without an image is passed over
  auto& colours = list.AddComponent<SettingItemShop>();
  colours.color1 = light;
  colours.color2 = dark;
  list.SetActive(true);
  // Rows 0, 2 and 4 must be light, 1 and 3 dark; the spacer comes last, so it shifts no row's
  // index.
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->color, i % 2 == 0 ? light : dark) << "row " << i;
}

TEST(ShopManagers, StartsOnCharactersAndSwitchesTabsOnlyWhenNeeded) {
  testing_support::TestScene t;
  engine::SceneObject& characters = t.scene.CreateObject("CharactersPanel");
  engine::SceneObject& places = t.scene.CreateObject("PlacesPanel");
  engine::SceneObject& host = t.scene.CreateObject("Shop");
  host.SetActive(false);
  auto& shop = host.AddComponent<ShopManager>();
  shop.character = &characters;
  shop.place = &places;
  host.SetActive(true);
  EXPECT_TRUE(characters.activeSelf());
  EXPECT_FALSE(places.activeSelf());

  places.SetActive(true);  // both on: Character() leaves them, being on already
  shop.Character();
  EXPECT_TRUE(places.activeSelf());
  shop.Places();
  EXPECT_TRUE(places.activeSelf());
  EXPECT_TRUE(characters.activeSelf());

  // Places() left both panels on because its own was on already, so the switch expected next shows
  // that ResetShop() turned the places panel off.
  shop.ResetShop();
  shop.Places();
  EXPECT_FALSE(characters.activeSelf());
  EXPECT_TRUE(places.activeSelf());
  shop.Character();
  EXPECT_TRUE(characters.activeSelf());
  EXPECT_FALSE(places.activeSelf());
}

}  // namespace
