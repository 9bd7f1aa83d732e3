#include <gtest/gtest.h>

#include "engine/core/log.h"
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

// A flood of taps in one frame is capped: the first kMaxTouches begin, the
// rest are dropped whole (no touch is left held), one warning says so, and
// finger ids stay the smallest free ones.
TEST(Input, ManyTapsInOneFrameAreCappedAndNoneStaysHeld) {
  Input input;
  engine::Log::Capture log;
  input.PointerDown(-1, {1, 1});  // a held finger keeps id 0 throughout
  input.BeginFrame();
  for (int64_t pointer = 0; pointer < 16000; ++pointer) {
    input.PointerDown(pointer, {2, 2});
    input.PointerUp(pointer, {2, 2});
  }
  input.BeginFrame();
  ASSERT_EQ(input.touches().size(), Input::kMaxTouches);
  for (size_t i = 1; i < input.touches().size(); ++i) {
    EXPECT_EQ(input.touches()[i].phase, TouchPhase::Began);
    EXPECT_EQ(input.touches()[i].fingerId, static_cast<int>(i));
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "presses were ignored"), 1u);
  input.BeginFrame();
  EXPECT_EQ(input.touches().size(), Input::kMaxTouches);  // all but the held one end
  input.BeginFrame();
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  input.PointerDown(20000, {3, 3});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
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
