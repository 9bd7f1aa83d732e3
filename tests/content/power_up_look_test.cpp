// The running power-up's border and countdown bar follow the display.
#include "content/power_up_look.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "game/effects/effect_ui.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_scene.h"

namespace {

std::shared_ptr<engine::Sprite> Picture() {
  return engine::Sprite::Whole(std::make_shared<engine::Texture>(4, 4), 100);
}

// Checks the look only through the display it follows: the test starts and stops the effect, runs
// a frame, and reads what the look made of it.
TEST(PowerUpLookTest, ShowsEachPowerUpsBorderAndEmptiesItsBarUntilTheDisplayHides) {
  testing_support::TestScene t;
  testing_support::AddMainCamera(t.scene);
  auto& object = t.scene.CreateObject("display");
  auto& glow = t.scene.CreateObject("glow").AddComponent<engine::SpriteRenderer>();
  auto& title = t.scene.CreateObject("title").AddComponent<engine::SpriteRenderer>();
  auto& effect = object.AddComponent<EffectUi>();
  glow.SetEnabled(false);  // as the display starts: hidden
  effect.render = &glow;
  effect.textCombo = &title;
  auto& look = object.AddComponent<content::PowerUpLook>();
  look.display = &effect;
  for (int i = 0; i < 2; ++i) {
    // The two looks differ in border, title and colour (green 0, then 100), so showing the wrong
    // one is noticed. The display gets the same title picture as the look at the same index.
    look.looks.push_back({Picture(), Picture(), engine::Color::Rgba8(0, 100 * i, 255)});
    effect.effectColor.push_back({engine::Color::White(), look.looks.back().title});
  }
  auto& bar = t.scene.CreateObject("bar");
  look.bar = &bar;
  look.fill = &t.scene.CreateObject("fill");
  look.seconds = &t.scene.CreateObject("seconds").AddComponent<engine::TextMesh>();
  t.Run(1);
  EXPECT_FALSE(bar.activeSelf());  // nothing running

  effect.StartEffect(1, 10);
  t.Run(1);
  EXPECT_TRUE(bar.activeSelf());
  // Power-ups are numbered from 1 and the looks from 0, so effect 1 shows looks[0].
  EXPECT_EQ(glow.sprite, look.looks[0].border);
  EXPECT_NEAR(look.remaining(), 1, 0.01f);
  EXPECT_EQ(look.seconds->text, "10s");
  t.RunSeconds(4);
  // About 6 of the 10 seconds are left, so 0.6; the fill's x scale is that same share. The
  // tolerance leaves room for the frame already run after the start.
  EXPECT_NEAR(look.remaining(), 0.6f, 0.01f);
  EXPECT_NEAR(look.fill->transform().localScale().x, 0.6f, 0.01f);
  EXPECT_EQ(look.seconds->text, "6s");

  // Started without a stop in between, while the bar stands near 0.6: it has to jump back to 1 and
  // not run on.
  effect.StartEffect(2, 10);  // a new power-up starts the bar again with its own look
  t.Run(1);
  EXPECT_EQ(glow.sprite, look.looks[1].border);
  EXPECT_NEAR(look.remaining(), 1, 0.01f);

  effect.StopEffect();  // a bomb, the end of the game or home
  t.Run(1);
  EXPECT_FALSE(bar.activeSelf());
}

}  // namespace
