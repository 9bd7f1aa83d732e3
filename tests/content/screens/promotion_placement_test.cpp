// Home's cross-promotion picture on every shape of screen: a wide screen's
// 2:1 picture goes beside the portrait column, large enough to read.
#include "content/screens/promotion_placement.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "tests/support/ui_scene.h"

namespace {

TEST(PromotionPlacementTest, AWideScreensPictureIsReadableInTheMarginAndATallOneKeepsItsCorner) {
  struct Case {
    int width, height;
  };
  // Down to a window barely wider than tall, and up to a very wide one.
  const Case wide[] = {{960, 540}, {1280, 720}, {2560, 1440}, {1920, 540}, {800, 700}, {1000, 990}};
  testing_support::UiScene ui;
  engine::SceneObject& canvas = ui.MakeCanvas();
  canvas.GetComponent<engine::Canvas>()->screenMatchMode = engine::ScreenMatchMode::Expand;
  engine::SceneObject& content = ui.scene.CreateObject("Content", &canvas);
  engine::UiRect(content).Stretch();
  engine::SceneObject& slot = ui.scene.CreateObject("CrossPromotion", &content);
  engine::RectTransform& rect = engine::UiRect(slot);
  rect.anchorMin = rect.anchorMax = {1, 0};
  rect.anchoredPosition = {-140, 175};
  rect.sizeDelta = {250, 300};
  slot.AddComponent<content::PromotionPlacement>();

  for (const Case& c : wide) {
    ui.screen.width = c.width;
    ui.screen.height = c.height;
    ui.Run(1);
    const engine::Rect drawn = rect.screenRect();
    const float columnRight = c.width / 2.0f + 540 * canvas.GetComponent<engine::Canvas>()->scaleFactor();
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_GE(drawn.width, 160) << "a quarter of the pictures' 640 pixels at least";
    EXPECT_NEAR(drawn.height * 2, drawn.width, 1);
    EXPECT_GT(drawn.x, columnRight) << "clear of the portrait column";
    EXPECT_LE(drawn.x + drawn.width, c.width);
    EXPECT_LE(drawn.y + drawn.height, c.height);
  }

  ui.screen.width = 540;  // turned back to portrait
  ui.screen.height = 960;
  ui.Run(1);
  EXPECT_EQ(rect.anchoredPosition, (engine::Vec2{-140, 175}));
  EXPECT_EQ(rect.sizeDelta, (engine::Vec2{250, 300}));
  EXPECT_EQ(rect.anchorMin, (engine::Vec2{1, 0}));
}

}  // namespace
