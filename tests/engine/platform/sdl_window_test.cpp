// The window's reading of platform events, on SDL's dummy video driver with
// events pushed as the platform would send them: a finger's tap counts once
// (the mouse events SDL makes of it are ignored, as in the browser), losing
// the focus or being hidden (a browser tab) tells the application, F11
// switches full screen and reaches no game key.
#include "engine/platform/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/io/asset_root.h"
#include "engine/io/resources.h"
#include "engine/platform/application.h"
#include "engine/platform/link_opener.h"

namespace {

struct SdlWindowTest : ::testing::Test {
  engine::Input input;
  engine::Screen screen{200, 300};
  engine::RecordingLinkOpener links;
  engine::Resources resources{"."};
  engine::Application application{links, resources};
  std::unique_ptr<engine::SdlWindow> window;

  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    window = std::make_unique<engine::SdlWindow>("test", engine::AssetRoot() / "icons/lanecutter_64.png", 200, 300,
                                                 input, screen, application);
    if (!window->ok()) GTEST_SKIP() << "no dummy video: " << window->error();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    Push(e);
  }
  void Frame() {
    window->BeginFrame();
    input.BeginFrame();
  }
};

TEST_F(SdlWindowTest, AFingersTapCountsOnceThoughSdlAlsoMakesAMouseClickOfIt) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 7;
  finger.tfinger.x = 0.75f;
  finger.tfinger.y = 0.5f;
  Push(finger);
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.which = SDL_TOUCH_MOUSEID;
  mouse.button.button = SDL_BUTTON_LEFT;
  mouse.button.x = 150;
  mouse.button.y = 150;
  Push(mouse);
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, (engine::Vec2{150, 150}));
}

TEST_F(SdlWindowTest, LosingTheFocusOrBeingHiddenTellsTheApplication) {
  const SDL_WindowEventID losses[] = {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED};
  const SDL_WindowEventID returns[] = {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED};
  for (int i = 0; i < 3; ++i) {
    WindowEvent(losses[i]);
    Frame();
    EXPECT_FALSE(application.focused()) << i;
    WindowEvent(returns[i]);
    Frame();
    EXPECT_TRUE(application.focused()) << i;
  }
  EXPECT_EQ(application.focusLosses(), 3u);
}

TEST_F(SdlWindowTest, F11SwitchesFullScreenAndIsNoGameKey) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  Push(key);
  Frame();
  EXPECT_FALSE(input.GetKeyDown(engine::Key::Unknown));
  EXPECT_TRUE(window->fullscreen());
  Push(key);
  Frame();
  EXPECT_FALSE(window->fullscreen());
}

}  // namespace
