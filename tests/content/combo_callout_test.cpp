// The landing's combo call-out: one at a time, always inside the view.
#include "content/combo_callout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/pool/smart_pool.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_scene.h"

namespace {

// `screen` is declared before `t` so that it outlives the scene, which is handed its address in
// SetUp.
struct ComboCalloutTest : ::testing::Test {
  engine::Screen screen{450, 1000};  // a narrow phone: the view is 4.5 units wide
  testing_support::TestScene t;
  std::shared_ptr<engine::Sprite> lettering;
  // Each pooled call-out is a root holding `fit`, which holds the picture; Reach reads the
  // position from the root and the scale from `fit`. The sprite is taken when an instance is
  // built, so Lettering has to run before the first Spawn.
  engine::ObjectTemplate callout{"Callout", [this](engine::SceneObject& root) {
                                   engine::SceneObject& fit = t.scene.CreateObject("fit");
                                   fit.SetParent(&root, false);
                                   engine::SceneObject& shown = t.scene.CreateObject("picture");
                                   shown.SetParent(&fit, false);
                                   auto& c = root.AddComponent<content::ComboCallout>();
                                   c.picture = &shown.AddComponent<engine::SpriteRenderer>();
                                   c.picture->sprite = lettering;
                                   c.fit = &fit;
                                 }};

  void SetUp() override {
    t.scene.Provide(&screen);
    testing_support::AddMainCamera(t.scene);
  }
  /// Lettering `width` world units wide (every call-out shares the one picture).
  void Lettering(float width) {
    auto made = engine::Sprite::Whole(std::make_shared<engine::Texture>(static_cast<int>(width * 100), 50), 100);
    // Call-outs already in the pool hold this same sprite, so its contents are overwritten in
    // place; pointing `lettering` at a new sprite would leave them with the old width.
    if (lettering) *lettering = *made; else lettering = made;
  }
  /// How far the call-out's drawn lettering reaches from the view's centre.
  static float Reach(engine::SceneObject& obj) {
    auto* c = obj.GetComponent<content::ComboCallout>();
    // Half the sprite's width, enlarged by 1.15 and by the scale of `fit`: lettering 2 units wide
    // at scale 1 gives 1.15.
    const float half = c->picture->sprite->size().x * 0.5f * 1.15f * c->fit->transform().localScale().x;
    return std::fabs(obj.transform().position().x) + half;
  }
};

TEST_F(ComboCalloutTest, ANewCallOutReplacesTheOneShowing) {
  Lettering(2);
  engine::SceneObject& first = SmartPool::Spawn(&callout, {});
  engine::SceneObject& second = SmartPool::Spawn(&callout, {0.5f, 0, 0});
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(second.activeSelf());
  EXPECT_EQ(&SmartPool::Spawn(&callout, {}), &first);  // the replaced one went back to the pool
  EXPECT_FALSE(second.activeSelf());
}

TEST_F(ComboCalloutTest, StaysInsideTheViewAtTheEdgesAndOnNarrowScreens) {
  struct Case {
    float width, x;
  };
  // Centred, near either edge, and too wide for the view. Left unmoved at x = 2.2, the 2-unit
  // lettering would reach 3.35; the 6-unit one has a half width of 3.45 and must shrink even when
  // centred.
  for (const Case c : {Case{2, 0}, Case{2, 2.2f}, Case{2, -2.2f}, Case{6, 1}}) {
    Lettering(c.width);
    engine::SceneObject& obj = SmartPool::Spawn(&callout, {c.x, 0, 0});
    // Half of the 4.5-unit view less a margin of 0.15, so 2.1; the 1e-4 absorbs float rounding.
    EXPECT_LE(Reach(obj), 2.25f - 0.15f + 1e-4f) << "lettering " << c.width << " wide at x = " << c.x;
    // Lettering that fits has to be moved inwards at full size, not shrunk.
    if (c.width < 3) {
      EXPECT_EQ(obj.GetComponent<content::ComboCallout>()->fit->transform().localScale().x, 1);
    }
    SmartPool::Despawn(obj);
  }
}

}  // namespace
