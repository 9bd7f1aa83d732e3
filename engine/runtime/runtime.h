// The runtime owns the scene and the services that outlive scene loads (the
// preference store, the screen, input, packed resources, physics, audio, web
// requests, links, the clipboard, the application and the drawing systems), provides them
// to the scene and steps it one frame at a time. Headless runs step with a
// fixed frame time, play no sound, open no links (they are recorded) and draw
// nothing unless asked for offscreen frames (for screenshots); windowed runs
// draw into a window until it is closed or the game quits. The window opens
// while the program goes on (it loads its scene meanwhile); ok() waits for it,
// and so does the first frame.
//
// Frame systems, in the order they take part in a frame: the window's
// platform events, input, the UI event system, web requests, physics, then
// drawing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/io/preference_store.h"
#include "engine/io/resources.h"
#include "engine/io/web_requests.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/application.h"
#include "engine/platform/application_description.h"
#include "engine/platform/link_opener.h"
#include "engine/platform/screen.h"
#include "engine/platform/text_services.h"
#include "engine/render/sprite_assets.h"
#include "engine/runtime/frame_stats.h"
#include "engine/scene/scene.h"

namespace engine {

class OffscreenTarget;
class Texture;
class RenderSystem;
class RenderTarget;
class SdlWindow;
class WorldPass;
class CanvasPass;
class EventSystem;

enum class Presentation {
  None,       // nothing is drawn (plain headless runs, tests)
  Offscreen,  // frames are drawn into a picture in memory (screenshots)
  Window,     // frames are drawn into a desktop window
};

struct RuntimeOptions {
  uint64_t seed = 1;
  /// Where the preference file lives; empty keeps preferences in memory.
  std::optional<std::filesystem::path> dataDirectory;
  Presentation presentation = Presentation::None;
  /// Screen size in pixels (the window's initial size).
  int width = 540;
  int height = 960;
  /// Who the program is: the window's title and icon, its web requests' User-Agent.
  ApplicationDescription application;
  /// No sound device and no browser: silent audio, recorded links.
  bool headless = false;
  /// The pictures the first frames draw (paths under the packed resources'
  /// root), asked for and decoded on a worker thread while the window opens
  /// and the scene loads; runs that draw nothing decode none.
  std::function<std::vector<std::filesystem::path>()> firstPictures;
};

class Runtime {
 public:
  /// When the chosen presentation cannot start (no display, say), the error
  /// is logged and ok() is false; the scene still runs undrawn.
  explicit Runtime(const RuntimeOptions& options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// Waits for the window, when there is one, to finish opening.
  bool ok() {
    FinishOpening();
    return ok_;
  }
  Scene& scene() { return *scene_; }
  PreferenceStore& prefs() { return prefs_; }
  Screen& screen() { return screen_; }
  Input& input() { return input_; }
  Resources& resources() { return resources_; }
  PhysicsWorld& physics() { return physics_; }
  AudioSystem& audio() { return *audio_; }
  WebRequests& web() { return web_; }
  LinkOpener& links() { return *links_; }
  /// The clipboard and text input: the window's, or in memory without one.
  TextServices& text() { return *text_; }
  Application& application() { return application_; }
  EventSystem& eventSystem() { return *eventSystem_; }
  /// Null when nothing is drawn.
  RenderSystem* renderSystem() {
    FinishOpening();
    return renderSystem_.get();
  }
  /// Null unless the run draws into a window (or it is still opening and will
  /// fail: ok() tells).
  SdlWindow* window() { return window_.get(); }
  /// Null unless the run draws offscreen frames.
  const OffscreenTarget* offscreen() const { return offscreen_.get(); }

  /// Builds the scene's content (the game's scene, or a test's).
  void Load(const Scene::Builder& builder) { scene_->Load(builder); }
  /// One frame of `unscaledSeconds` real time, its work timed into frameStats().
  void Step(float unscaledSeconds);
  /// `frames` frames of `frameTime` seconds each, or fewer if the game quits.
  void RunHeadless(int64_t frames, float frameTime);
  /// Frames paced to the target frame rate until the window is closed (or
  /// `frames` frames, when above 0). Returns false without a window. The
  /// platform's file has it: in the browser it hands the frames to the
  /// page's animation frames and never returns.
  bool RunWindowed(int64_t frames = 0);

  /// The work of the frames stepped so far: the main thread's CPU time in a
  /// window (waiting for the display is not work), wall time otherwise.
  const FrameStats& frameStats() const { return frameStats_; }
  /// Of a windowed run: how far each frame's interval was from the paced
  /// period (the display's judder, when it is large); empty otherwise.
  const FrameStats& frameJitter() const { return frameJitter_; }

  /// An offscreen run that keeps only the picture of the last of its next
  /// `frames` frames (a screenshot) draws only that one: drawing is most of
  /// an offscreen frame's cost, and the frames before keep nothing of it.
  void DrawOnlyLastOf(int64_t frames) { undrawnFrames_ = frames - 1; }

  /// Writes the last offscreen frame as a PNG; false (logged) otherwise. A
  /// run that ended before the frame it meant to draw is drawn as it stands.
  bool SaveScreenshot(const std::filesystem::path& path);

 private:
  /// Takes over the opened window and starts drawing into it (once).
  void FinishOpening();
  void StartDrawing(RenderTarget& target);

  // Declared before the scene: its components reach these while they are destroyed.
  PreferenceStore prefs_;
  Screen screen_;
  Input input_;
  PixelTextureSource textures_;
  Resources resources_;
  PhysicsWorld physics_;
  std::unique_ptr<AudioSystem> audio_;
  WebRequests web_;
  std::unique_ptr<LinkOpener> links_;
  std::unique_ptr<TextServices> text_;
  Application application_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<EventSystem> eventSystem_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<OffscreenTarget> offscreen_;
  std::unique_ptr<RenderSystem> renderSystem_;
  std::unique_ptr<WorldPass> worldPass_;
  std::unique_ptr<CanvasPass> canvasPass_;
  FrameStats frameStats_;
  FrameStats frameJitter_;
  /// Pictures decoded while the window opened, until the first frame is drawn.
  std::vector<std::weak_ptr<const Texture>> decodedAhead_;
  int64_t undrawnFrames_ = 0;  // offscreen frames still to step without drawing
  bool ok_ = true;
  bool windowOpening_ = false;
};

}  // namespace engine
