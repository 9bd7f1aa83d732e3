#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;

TEST(Input, TouchPhasesFollowTheFrames) {
  Input input;
  input.PointerDown(77, {10, 20});
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  input.PointerDown(Input::kMousePointer, {300, 5});
  input.PointerMove(77, {15, 20});
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition.x, 5);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  input.PointerUp(77, {16, 21});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).position.x, 16);
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
  // The freed finger id is handed out again.
  input.PointerDown(5, {0, 0});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(1).fingerId, 0);
}

TEST(Input, ATapBetweenTwoFramesBeginsInOneAndEndsInTheNext) {
  Input input;
  input.PointerDown(1, {100, 100});
  input.PointerUp(1, {100, 100});
  input.PointerDown(1, {200, 100});  // a second tap of the same finger waits its turn
  input.PointerUp(1, {200, 100});
  std::vector<std::pair<TouchPhase, float>> seen;
  for (int frame = 0; frame < 5; ++frame) {
    input.BeginFrame();
    for (const auto& t : input.touches()) seen.push_back({t.phase, t.position.x});
  }
  EXPECT_EQ(seen, (std::vector<std::pair<TouchPhase, float>>{{TouchPhase::Began, 100},
                                                             {TouchPhase::Ended, 100},
                                                             {TouchPhase::Began, 200},
                                                             {TouchPhase::Ended, 200}}));
}

TEST(Input, KeysPressedThisFrame) {
  Input input;
  input.KeyDown(Key::Left);
  input.KeyDown(Key::Escape);
  input.KeyUp(Key::Escape);
  input.TextInput("ab");
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown(Key::Left));
  EXPECT_TRUE(input.GetKey(Key::Left));
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));
  EXPECT_FALSE(input.GetKey(Key::Escape));
  EXPECT_EQ(input.inputString(), "ab");
  input.KeyDown(Key::Left);  // a held key repeating is not a new press
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown(Key::Left));
  EXPECT_TRUE(input.GetKey(Key::Left));
  EXPECT_EQ(input.inputString(), "");
  input.KeyUp(Key::Left);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyUp(Key::Left));
  EXPECT_FALSE(input.GetKey(Key::Left));
}

}  // namespace
