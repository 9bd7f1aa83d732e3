/*
 * Drives a button with simulated pointer input and reads back two results, the clicks a listener
 * counts and the animator's "Press" flag. The two are independent: a tap counts a click at once,
 * while the flag stays set until the pointer leaves the button.
 */
#include "screens/ui_kit/simple_button.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "tests/support/ui_scene.h"

namespace {

using Kivo::UI::SimpleButton;

class Clicks : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  int count = 0;
  void Count() { ++count; }
};

const engine::TypeInfo& Clicks::Type() {
  // Built on the first call and shared by later ones, since a local static is initialised once.
  static const engine::TypeInfo info = engine::TypeInfo::Describe<Clicks>("Clicks").Base(engine::Behaviour::Type());
  return info;
}

struct SimpleButtons : ::testing::Test {
  testing_support::UiScene t;
  engine::SceneObject& canvas = t.MakeCanvas();
  engine::SceneObject& object = t.MakeImage("Button", canvas, {0, 0, 540, 960});  // the lower-left quarter
  engine::Animator& animator = object.AddComponent<engine::Animator>();
  Clicks& clicks = t.scene.CreateObject("listener").AddComponent<Clicks>();
  SimpleButton* button = nullptr;

  // The two measures start from opposite edges. On a screen 1920 high, 1440 from the top is 480
  // from the bottom, inside the button's 960; x = 800 is beyond its width of 540.
  const engine::Vec2 inside{270, 1440}, outside{800, 400};  // pixels from the top-left

  void SetUp() override {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->Bool("Press").State("Idle", std::make_shared<engine::AnimationClip>());
    animator.runtimeAnimatorController = controller;
    button = &object.AddComponent<SimpleButton>();
    button->onClick().AddListener(&clicks, &Clicks::Count);
  }
  bool Pressed() const { return animator.GetBool("Press"); }
};

TEST_F(SimpleButtons, ATapClicksAndStaysPressedUntilThePointerLeaves) {
  t.Tap(inside);
  EXPECT_EQ(clicks.count, 1);
  t.Run(5);
  EXPECT_TRUE(Pressed());  // a release does not clear it
  t.input.PointerHover(outside);
  t.Run(1);
  EXPECT_FALSE(Pressed());
}

TEST_F(SimpleButtons, APressDraggedOffIsClearedAndDoesNotClick) {
  t.input.PointerDown(1, inside);
  t.Run(1);
  EXPECT_TRUE(Pressed());
  t.input.PointerMove(1, outside);
  t.Run(1);
  // The flag clears on leaving, while the pointer is still down; the release that follows lands
  // outside and counts no click.
  EXPECT_FALSE(Pressed());
  t.input.PointerUp(1, outside);
  t.Run(1);
  EXPECT_EQ(clicks.count, 0);
}

TEST_F(SimpleButtons, TheClickListCanBeReplaced) {
  // An empty list drops the listener that SetUp added, so the tap reaches nobody.
  button->SetOnClick({});
  t.Tap(inside);
  EXPECT_EQ(clicks.count, 0);
}

}  // namespace
