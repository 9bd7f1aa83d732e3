// The windowed run's frames as the window shows them: the game drawn through
// SDL's renderer on a real SDL window (SDL's dummy video driver, so no
// display is needed), each frame read back just before it is presented; what
// is decoded while the window opens; the application's title and icon on the
// window; a window that cannot open.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "run/game_session.h"
#include "content/game_scene.h"
#include "engine/core/log.h"
#include "engine/platform/sdl_window.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

constexpr float kFrameTime = 1.0f / 60;

/// A video driver (SDL's dummy one unless told) for the test's lifetime, whatever display the environment offers.
struct DummyVideo {
  explicit DummyVideo(const char* driver = "dummy") { SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE); }
  ~DummyVideo() { SDL_ResetHint(SDL_HINT_VIDEODRIVER); }
};

engine::RuntimeOptions WindowOptions() {
  engine::RuntimeOptions options;
  options.headless = true;  // silent, no browser; the window still draws
  options.presentation = engine::Presentation::Window;
  return options;
}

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
  engine::Runtime runtime(WindowOptions());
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

// As the window opens the shown pictures may be decoded ahead of the first
// frame (when it opens slowly: not here); hidden ones never are, and none
// keeps its pixels once the first frame has drawn.
TEST(RuntimeWindow, BeforeTheFirstFrameOnlyShownPicturesAreDecodedAndAfterItNoneKeepsItsPixels) {
  DummyVideo video;
  engine::Runtime runtime(WindowOptions());
  GameSession session(runtime, BuildGameScene);  // loads while the window opens
  ASSERT_TRUE(runtime.ok());

  // The pictures of the UI's images, by whether they are shown.
  std::map<const engine::Texture*, std::weak_ptr<engine::Texture>> shown, hidden;
  for (engine::SceneObject* object : runtime.scene().AllObjects())
    for (engine::Image* image : object->GetComponents<engine::Image>())
      if (const auto& texture = image->sprite ? image->sprite->texture : nullptr; texture && !texture->madeInCode())
        (object->activeInHierarchy() && image->enabled() ? shown : hidden)[texture.get()] = texture;
  ASSERT_GT(shown.size(), 5u);
  for (const auto& [texture, alive] : hidden)
    if (!shown.count(texture)) {
      EXPECT_EQ(texture->ByteSize(), 0u) << texture->name();
    }

  // The first frame's starts hide some of them (the shop's rows) or drop
  // them: those it did not draw let their pixels go as those it uploaded did.
  session.Step(kFrameTime);
  for (const auto& [texture, alive] : shown)
    if (const auto still = alive.lock()) {
      EXPECT_EQ(still->ByteSize(), 0u) << still->name();
    }
}

TEST(RuntimeWindow, TheWindowBearsTheTitleAndIconTheApplicationGave) {
  DummyVideo video;
  const struct {
    const char* title;
    const char* icon;
    size_t iconWarnings;
  } cases[] = {
      {"Sprites & Things", "icons/lanecutter_64.png", 0},
      {"", "", 0},                          // none asked for: none, and nothing to report
      {"Sprites", "icons/no_such.png", 1},  // a missing picture costs a line, not the window
  };
  for (const auto& c : cases) {
    engine::Log::Capture log;
    engine::RuntimeOptions options = WindowOptions();
    options.application.title = c.title;
    options.application.icon = c.icon;
    engine::Runtime runtime(options);
    ASSERT_TRUE(runtime.ok() && runtime.window());
    EXPECT_STREQ(SDL_GetWindowTitle(SDL_RenderGetWindow(runtime.window()->renderer())), c.title);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "window icon"), c.iconWarnings) << c.icon;
  }
}

TEST(RuntimeWindow, AWindowThatCannotOpenLeavesTheSceneRunningUndrawn) {
  DummyVideo video("no-such-driver");
  engine::Runtime runtime(WindowOptions());
  GameSession session(runtime, BuildGameScene);
  EXPECT_FALSE(runtime.ok());
  EXPECT_EQ(runtime.window(), nullptr);
  EXPECT_EQ(runtime.renderSystem(), nullptr);
  EXPECT_FALSE(runtime.scene().drawn());
  for (int i = 0; i < 3; ++i) session.Step(kFrameTime);  // no frame reaches the closed window
  EXPECT_FALSE(runtime.RunWindowed(1));
  EXPECT_EQ(runtime.frameStats().frames(), 3);
}

}  // namespace
