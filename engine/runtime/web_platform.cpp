// The browser: links in a new tab, preferences (and the other data files)
// on the page's IndexedDB, and frames driven by the page's animation frames.
// The page mounts and loads the storage before the program starts and
// answers two calls on its Module: storageIsPersistent() (the storage was
// mounted and loaded) and persistStorage() (copies the files back to it,
// called after each change).
#include <emscripten.h>

#include "engine/core/log.h"
#include "engine/io/sqlite_prefs.h"
#include "engine/platform/browser_link_opener.h"
#include "engine/platform/sdl_window.h"
#include "engine/runtime/platform_services.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

EM_JS(int, StorageIsPersistent, (), { return Module.storageIsPersistent() ? 1 : 0; });
EM_JS(void, PersistStorage, (), { Module.persistStorage(); });

struct FrameLoop {
  Runtime& runtime;
  SdlWindow& window;
  int64_t frames;
  int64_t done = 0;
  double last = emscripten_get_now();

  static void Frame(void* self) {
    auto& loop = *static_cast<FrameLoop*>(self);
    const double now = emscripten_get_now();
    loop.runtime.Step(static_cast<float>((now - loop.last) / 1000.0));
    loop.last = now;
    ++loop.done;
    if ((loop.frames > 0 && loop.done >= loop.frames) || loop.window.quitRequested() ||
        loop.runtime.application().quitRequested()) {
      emscripten_cancel_main_loop();
      delete &loop;
    }
  }
};

}  // namespace

std::unique_ptr<LinkOpener> MakePlatformLinkOpener() { return std::make_unique<BrowserLinkOpener>(); }

PreferenceStore OpenPlatformPreferences(const std::filesystem::path& directory) {
  if (!StorageIsPersistent()) {
    Log::Warning("The browser keeps no storage for this page: preferences are kept in memory until it closes");
    return PreferenceStore();
  }
  return SqlitePrefs::Open(directory, [] { PersistStorage(); });
}

void PersistDataFiles() {
  if (StorageIsPersistent()) PersistStorage();
}

bool Runtime::RunWindowed(int64_t frames) {
  FinishOpening();
  if (!window_) return false;
  // Frames follow the display through requestAnimationFrame. The browser's
  // loop takes over: this call does not return, and everything made before
  // it (the runtime, the game's session) stays alive for the page's life.
  auto* loop = new FrameLoop{*this, *window_, frames};
  emscripten_set_main_loop_arg(&FrameLoop::Frame, loop, 0, 1);
  return true;
}

}  // namespace engine
