// An offscreen run that keeps only its last picture draws only the last
// frame, and that picture is the one a run drawing every frame ends with.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "content/game_scene.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/render_system.h"
#include "engine/runtime/runtime.h"
#include "run/game_session.h"

namespace {

constexpr int kFrames = 150;  // home fades and animates in over these

engine::RuntimeOptions OffscreenOptions() {
  engine::RuntimeOptions options;
  options.headless = true;
  options.presentation = engine::Presentation::Offscreen;
  options.width = 270;
  options.height = 480;
  return options;
}

std::vector<uint32_t> LastPicture(bool drawOnlyTheLast) {
  engine::Runtime runtime(OffscreenOptions());
  GameSession session(runtime, BuildGameScene);
  if (drawOnlyTheLast) runtime.DrawOnlyLastOf(kFrames);
  for (int i = 0; i < kFrames - 1; ++i) session.Step(1.0f / 60);
  EXPECT_EQ(runtime.renderSystem()->drawCalls() == 0, drawOnlyTheLast);
  session.Step(1.0f / 60);
  EXPECT_GT(runtime.renderSystem()->drawCalls(), 0);
  std::vector<uint32_t> pixels;
  runtime.offscreen()->CopyPixels(pixels);
  return pixels;
}

TEST(OffscreenDrawing, OnlyTheLastFrameIsDrawnAndItMatchesAnEveryFrameRun) {
  const std::vector<uint32_t> everyFrame = LastPicture(false);
  const std::vector<uint32_t> lastOnly = LastPicture(true);
  ASSERT_EQ(everyFrame.size(), lastOnly.size());
  EXPECT_TRUE(everyFrame == lastOnly);
}

}  // namespace
