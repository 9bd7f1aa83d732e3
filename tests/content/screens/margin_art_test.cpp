// The side pictures of a landscape screen.
#include "content/screens/margin_art.h"

#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "shop/shop_selection.h"
#include "tests/support/test_scene.h"

namespace {

TEST(MarginArtTest, ShowsTheChosenHeroBesideALandscapeScreenOnly) {
  // Declared before the scene, which is given a pointer to it: it outlives the scene, and changing
  // its fields below is how the test turns the device.
  engine::Screen screen{1920, 1080};
  testing_support::TestScene t;
  t.scene.Provide(&screen);
  auto& object = t.scene.CreateObject("screen");
  auto& margins = object.AddComponent<content::MarginArt>();
  auto& side = t.scene.CreateObject("side");
  margins.sides = {&side};
  margins.hero = &side.AddComponent<engine::Image>();
  // Two sprites with textures of their own, so that the check on heroes[1] can tell the chosen
  // hero from the first.
  for (int i = 0; i < 2; ++i)
    margins.heroes.push_back(engine::Sprite::Whole(std::make_shared<engine::Texture>(2, 2), 100));
  t.scene.session().Get<ShopSelection>().characterActive = 1;
  t.Run(1);
  EXPECT_TRUE(side.activeSelf());
  EXPECT_EQ(margins.hero->sprite, margins.heroes[1]);

  screen.width = 540;  // turned to portrait
  screen.height = 960;
  // One frame is enough for the component to notice the new shape and hide the side.
  t.Run(1);
  EXPECT_FALSE(side.activeSelf());
}

}  // namespace
