/*
 * Checks how artwork is scaled and moved to suit the camera's view, with expected values worked
 * out from a 10-unit-high view. The fixture supplies a scene, a screen whose size tests may change
 * and a tagged main camera; tests then fit sprites through ScaleAutoCamera, either by direct call
 * or as a component, or through FitBG on its first frame. The parallax tests build on the same
 * fixture and step the scene frame by frame, because each position depends on the one before.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "screens/fitting/fit_bg.h"
#include "screens/fitting/parallax.h"
#include "screens/fitting/scale_auto_camera.h"
#include "tests/support/test_scene.h"

namespace {

using Size = ScaleAutoCamera::TypeSetSpriteSize;

// A camera of orthographic size 5 on a 1080 x 1920 screen: 10 units high,
// 5.625 wide.
struct Fitting : ::testing::Test {
  testing_support::TestScene t;
  engine::Screen screen{1080, 1920};

  Fitting() {
    // The scene gets the address, so a test that assigns a new size to `screen` changes what the
    // fitting code reads from then on.
    t.scene.Provide(&screen);
    engine::SceneObject& eye = t.scene.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<engine::Camera>().orthographicSize = 5;
  }
  /// A sprite of `w` x `h` world units, its object at scale (2, 2, 3).
  engine::SpriteRenderer& Artwork(int w, int h) {
    engine::SceneObject& o = t.scene.CreateObject("art");
    // The odd starting scale makes results easy to tell apart: 2 means the fit never touched x or
    // y, and 3 means z was kept.
    o.transform().SetLocalScale({2, 2, 3});
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    // At one pixel per unit, the texture's size in pixels is also the sprite's size in world
    // units.
    r.sprite = engine::Sprite::Whole(engine::Texture::Create(w, h), 1);
    return r;
  }
  static engine::Vec3 Scale(engine::SpriteRenderer& r) { return r.transform().localScale(); }
};

// Expected scales are view size over sprite size, whatever the scale was before: 5.625 / 10 =
// 0.5625 by width and 10 / 20 = 0.5 by height. FullSize takes each axis on its own, so it may
// distort the picture. Both LimitSize rows expect the larger fit; for 40 x 20 that is 0.5 by
// height against 5.625 / 40 = 0.140625 by width.
TEST_F(Fitting, SetSizeReplacesTheScaleByTypeAndKeepsZ) {
  struct Case {
    int w, h;
    Size type;
    float x, y;
  } cases[] = {
      {10, 20, Size::Height, 0.5f, 0.5f},       {10, 20, Size::Width, 0.5625f, 0.5625f},
      {10, 20, Size::FullSize, 0.5625f, 0.5f},  {10, 20, Size::LimitSize, 0.5625f, 0.5625f},  // equal: width
      {40, 20, Size::LimitSize, 0.5f, 0.5f},                                                    // wider: height
  };
  for (const Case& c : cases) {
    engine::SpriteRenderer& r = Artwork(c.w, c.h);
    ScaleAutoCamera::SetSize(&r, c.type, 0);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " type " + std::to_string(static_cast<int>(c.type)));
    EXPECT_FLOAT_EQ(Scale(r).x, c.x);
    EXPECT_FLOAT_EQ(Scale(r).y, c.y);
    EXPECT_FLOAT_EQ(Scale(r).z, 3);
  }
  engine::SpriteRenderer& r = Artwork(10, 20);
  // The last argument is added to the fitted scale: 0.5 + 0.25 = 0.75. A type outside the enum
  // then leaves that 0.75 alone.
  ScaleAutoCamera::SetSize(&r, Size::Height, 0.25f);
  EXPECT_FLOAT_EQ(Scale(r).x, 0.75f);
  ScaleAutoCamera::SetSize(&r, static_cast<Size>(7), 0);
  EXPECT_FLOAT_EQ(Scale(r).x, 0.75f);
}

// The component fits as soon as it is added to an active object. A resize while it is off is
// picked up on switching on, without a frame; a resize while it shows needs one frame to be
// noticed.
TEST_F(Fitting, ScaleAutoCameraRefitsEachTimeItIsSwitchedOnAndWhenTheScreenIsResized) {
  engine::SpriteRenderer& r = Artwork(10, 20);
  r.gameObject().AddComponent<ScaleAutoCamera>();  // FullSize
  EXPECT_FLOAT_EQ(Scale(r).x, 0.5625f);
  EXPECT_FLOAT_EQ(Scale(r).y, 0.5f);
  r.gameObject().SetActive(false);
  screen = {1920, 1080};
  r.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(Scale(r).x, 10.0f * 1920 / 1080 / 10);
  screen = {2560, 1080};  // the window widened while it shows
  t.Run(1);
  EXPECT_FLOAT_EQ(Scale(r).x, 10.0f * 2560 / 1080 / 10);
}

// With a field aspect set, the field stays 5.625 x 10 and the view grows around it. On 390 x 844
// the view is 5.625 wide and 5.625 * 844 / 390, about 12.17, high, giving a y scale near 0.609,
// where fitting the field alone gives 0.5. On 2560 x 1080 the extra is in the width instead, about
// 23.7 units.
TEST_F(Fitting, AFramedFieldIsCoveredWholeAndTheViewAroundItToo) {
  engine::Camera::main()->fieldAspect = 9.0f / 16;
  screen = {390, 844};  // narrower than the field: the view is taller than it
  engine::SpriteRenderer& r = Artwork(10, 20);
  ScaleAutoCamera::SetSize(&r, Size::FullSize, 0);
  EXPECT_FLOAT_EQ(Scale(r).x, 0.5625f);  // the field's width
  EXPECT_NEAR(Scale(r).y, 2 * 5 * (9.0f / 16) * 844 / 390 / 20, 1e-5);  // the view's height
  ScaleAutoCamera::SetSize(&r, Size::FullSize, 0, ScaleAutoCamera::FitArea::Field);
  EXPECT_FLOAT_EQ(Scale(r).x, 0.5625f);
  EXPECT_FLOAT_EQ(Scale(r).y, 0.5f);
  screen = {2560, 1080};  // wider: the view is wider than the field
  ScaleAutoCamera::SetSize(&r, Size::FullSize, 0, ScaleAutoCamera::FitArea::Field);
  EXPECT_FLOAT_EQ(Scale(r).x, 0.5625f);
  ScaleAutoCamera::SetSize(&r, Size::FullSize, 0);
  EXPECT_FLOAT_EQ(Scale(r).x, 10.0f * 2560 / 1080 / 10);
}

TEST_F(Fitting, WithoutSpriteOrCameraTheScaleStaysAndTheReasonIsLogged) {
  engine::Log::Capture capture;
  engine::SpriteRenderer& bare = Artwork(10, 20);
  bare.sprite.reset();
  ScaleAutoCamera::SetSize(&bare, Size::Height, 0);
  EXPECT_FLOAT_EQ(Scale(bare).x, 2);
  // Switching the object off leaves the scene without a usable main camera, so the second sprite
  // fails for that reason alone. Each failed call logs one error, hence two.
  t.scene.FindWithTag("MainCamera")->SetActive(false);
  engine::SpriteRenderer& r = Artwork(10, 20);
  ScaleAutoCamera::SetSize(&r, Size::Height, 0);
  EXPECT_FLOAT_EQ(Scale(r).x, 2);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u);
}

TEST_F(Fitting, FitBGStretchesOverTheViewBeforeItsFirstFrameWithZOne) {
  engine::SpriteRenderer& r = Artwork(10, 20);
  r.gameObject().AddComponent<FitBG>();
  EXPECT_FLOAT_EQ(Scale(r).x, 2);  // not before its first frame
  t.Run(1);
  EXPECT_FLOAT_EQ(Scale(r).x, 0.5625f);
  EXPECT_FLOAT_EQ(Scale(r).y, 0.5f);
  EXPECT_FLOAT_EQ(Scale(r).z, 1);

  // Without a sprite renderer FitBG must leave the scale alone, including the z it would otherwise
  // set to 1.
  engine::SceneObject& plain = t.scene.CreateObject("no renderer");
  plain.transform().SetLocalScale({2, 2, 3});
  plain.AddComponent<FitBG>();
  t.Run(1);
  EXPECT_FLOAT_EQ(plain.transform().localScale().z, 3);
}

// The base fixture is built first, so `t` exists when these initialisers run, and `background`
// must stay declared before `drift`, which is added to it.
struct ParallaxDrift : Fitting {
  engine::SceneObject& background = t.scene.CreateObject("background");
  Parallax& drift = background.AddComponent<Parallax>();

  engine::SceneObject& Hero(float x) {
    engine::SceneObject& hero = t.scene.CreateObject("hero");
    hero.SetTag("Player");
    hero.transform().SetPosition({x, -2, 0});
    return hero;
  }
  float X() const { return background.transform().position().x; }
};

// The target is the hero's x times -0.05, here -0.2. The first frame covers a fifth of the way, to
// -0.04; the second adds a fifth of the remaining -0.16, reaching -0.072. The hero's y of -2 must
// not pull the background's y along.
TEST_F(ParallaxDrift, DriftsAgainstTheHeroClosingAFifthOfTheGapEachFrame) {
  background.transform().SetPosition({0, 1, 2});
  Hero(4);
  t.Run(1);
  EXPECT_FLOAT_EQ(X(), -0.04f);
  t.Run(1);
  EXPECT_FLOAT_EQ(X(), -0.072f);
  EXPECT_FLOAT_EQ(background.transform().position().y, 1);
  EXPECT_FLOAT_EQ(background.transform().position().z, 2);
}

TEST_F(ParallaxDrift, StaysWithoutAHeroInPlayAndFollowsTheNextHeroSwitchedOn) {
  engine::SceneObject& first = Hero(4);
  first.SetActive(false);
  t.Run(3);
  EXPECT_FLOAT_EQ(X(), 0);

  first.SetActive(true);
  t.Run(1);
  EXPECT_FLOAT_EQ(X(), -0.04f);
  // Another hero chosen for the next game: the old one goes off.
  first.SetActive(false);
  // The target flips to 0.2, and the drift goes on from -0.04 instead of starting over: a fifth of
  // the 0.24 gap brings it to 0.008.
  Hero(-4);
  t.Run(1);
  EXPECT_FLOAT_EQ(X(), -0.04f + (0.2f + 0.04f) * 0.2f);
}

}  // namespace
