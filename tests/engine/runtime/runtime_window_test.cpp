// The windowed run's frames as the window shows them: the game drawn through
// SDL's renderer on a real SDL window (SDL's dummy video driver, so no
// display is needed), each frame read back just before it is presented.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/game_session.h"
#include "content/game_scene.h"
#include "engine/platform/sdl_window.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

constexpr float kFrameTime = 1.0f / 60;

/// SDL's dummy video driver for the test's lifetime, whatever display the environment offers.
struct DummyVideo {
  DummyVideo() { SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE); }
  ~DummyVideo() { SDL_ResetHint(SDL_HINT_VIDEODRIVER); }
};

using Pixels = std::vector<uint32_t>;

/// Pixels of `frame` inside `r` that are near the labels' cream (text, not the dark panel behind it).
int CreamPixels(const Pixels& frame, int width, engine::Rect r) {
  int count = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      const uint32_t p = frame[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      if ((p >> 16 & 255) > 200 && (p >> 8 & 255) > 190 && (p & 255) > 170) ++count;
    }
  return count;
}

TEST(RuntimeWindow, EveryFrameOfAStillHomeScreenIsPresentedOnceAndWhole) {
  DummyVideo video;
  engine::RuntimeOptions options;
  options.headless = true;  // silent, no browser; the window still draws
  options.presentation = engine::Presentation::Window;
  engine::Runtime runtime(options);
  engine::SdlWindow* window = runtime.window();
  ASSERT_TRUE(runtime.ok() && window);
  GameSession session(runtime, BuildGameScene);
  for (int i = 0; i < 90; ++i) session.Step(kFrameTime);  // the home screen has settled

  const engine::Screen screen = runtime.screen();
  ASSERT_EQ(screen.width, 540);
  ASSERT_EQ(screen.height, 960);
  std::vector<Pixels> shown;
  window->SetPresentObserver([&] {
    Pixels frame(static_cast<size_t>(screen.width) * static_cast<size_t>(screen.height));
    ASSERT_EQ(SDL_RenderReadPixels(window->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, frame.data(),
                                   screen.width * 4),
              0)
        << SDL_GetError();
    shown.push_back(std::move(frame));
  });

  engine::Rect hint{};
  for (engine::SceneObject* object : runtime.scene().AllObjects())
    if (auto* text = object->GetComponent<engine::Text>(); text && text->text == "TAP RIGHT\njump & slash")
      hint = object->GetComponent<engine::RectTransform>()->screenRect();
  ASSERT_GT(hint.width, 0);

  constexpr int kFrames = 6;
  for (int f = 0; f < kFrames; ++f) {
    const size_t before = shown.size();
    session.Step(kFrameTime);
    EXPECT_EQ(shown.size() - before, 1u) << "presents in frame " << f;
  }
  ASSERT_FALSE(shown.empty());
  // The hint text is the last thing the home screen draws.
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_GT(CreamPixels(shown[i], screen.width, hint), 300) << "no hint text in presented frame " << i;
    EXPECT_TRUE(shown[i] == shown.front()) << "presented frame " << i << " differs from the first";
  }
  window->SetPresentObserver(nullptr);

  // The paced loop of the window times the same frames and knows its rate.
  ASSERT_TRUE(runtime.RunWindowed(3));
  EXPECT_EQ(runtime.frameStats().frames(), 90 + kFrames + 3);
  ASSERT_TRUE(runtime.frameStats().fps());
  EXPECT_GT(*runtime.frameStats().fps(), 0);
}

}  // namespace
