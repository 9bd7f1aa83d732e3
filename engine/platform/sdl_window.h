// The desktop window (SDL2): resizable, high-DPI aware, drawing with an
// accelerated renderer (vsync where the driver offers it; SDL's software
// renderer otherwise), with the program's title and icon. As a frame system it
// reads the platform's events at the start of each frame: fingers and the
// left mouse button become touches (the mouse events SDL makes of touches are
// ignored, so a tap counts once), keys and typed text go to Input, a resize
// updates the Screen, losing the focus or being hidden (a browser tab too)
// tells the Application, F11 switches between window and full screen, and
// closing the window asks the run to end.
//
// Opening it (the display connection, the window, the renderer: most of a
// cold start with a software GL driver, which loads and sets up the whole
// driver) runs on a thread of its own, so that the program loads its scene
// meanwhile. That thread is the only one to touch SDL's video until ok()
// hands the window over; from then on only the calling thread uses it. X11
// and Wayland allow this; in the browser the window opens at once.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/math.h"
#include "engine/platform/screen.h"
#include "engine/render/render_target.h"
#include "engine/scene/frame_system.h"

struct SDL_Window;

namespace engine {

class Application;
class Input;

class SdlWindow : public RenderTarget, public FrameSystem {
 public:
  /// Starts opening the window; `icon` is a picture file (none when empty),
  /// a missing one only costs a log line. Nothing but ok() and error() may
  /// be called before ok().
  SdlWindow(const std::string& title, const std::filesystem::path& icon, int width, int height, Input& input,
            Screen& screen, Application& application);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Waits for the window to open; false (with the reason in error()) when
  /// none could be opened. Updates the Screen to the drawable size.
  bool ok();
  const std::string& error() {
    WaitOpen();
    return error_;
  }
  /// Still opening (ok() would wait); asking does not wait.
  bool opening() const { return !opened_.load(std::memory_order_acquire); }
  bool quitRequested() const { return quit_; }
  /// The renderer waits for the display's refresh when it presents.
  bool vsync() const { return vsync_; }
  /// The display's refresh rate, or 60 when unknown.
  int refreshRate() const;
  /// The window covers the whole display (F11 switches).
  bool fullscreen() const;

  /// The program ends with this window: its renderer, the window and the
  /// display connection are left for the system to free as the process
  /// exits, sooner than SDL would tear them down (a software GL driver
  /// frees every texture and stops its threads one by one).
  void LeaveToExit() { leftToExit_ = true; }

  /// Called just before each present, while the renderer holds the finished
  /// frame, so that a frame can be captured exactly as it is shown.
  void SetPresentObserver(std::function<void()> observer) { presentObserver_ = std::move(observer); }

  SDL_Renderer* renderer() override { return renderer_; }
  Screen drawableSize() const override;
  void ShowFrame() override;
  void BeginFrame() override;

 private:
  void Open(const std::string& title, const std::filesystem::path& icon, int width, int height);
  void WaitOpen();
  Vec2 WindowToPixels(float x, float y) const;
  void SetIcon(const std::filesystem::path& icon);
  void ToggleFullscreen();
  void OnWindowEvent(uint8_t event);

  Input& input_;
  Screen& screen_;
  Application& application_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool videoStarted_ = false;
  bool vsync_ = false;
  bool quit_ = false;
  bool mouseDown_ = false;
  bool leftToExit_ = false;
  std::string error_;
  std::function<void()> presentObserver_;
  std::thread opening_;
  std::atomic<bool> opened_{false};  // set by the opening thread as it is done, success or not
};

}  // namespace engine
