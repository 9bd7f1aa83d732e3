// The desktop: links through xdg-open, preferences in a SQLite file, and
// frames paced by the frame pacer in a loop of our own.
#include "engine/io/sqlite_prefs.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/xdg_open_link_opener.h"
#include "engine/runtime/platform_services.h"
#include "engine/runtime/runtime.h"

namespace engine {

std::unique_ptr<LinkOpener> MakePlatformLinkOpener() { return std::make_unique<XdgOpenLinkOpener>(); }

PreferenceStore OpenPlatformPreferences(const std::filesystem::path& directory) { return SqlitePrefs::Open(directory); }

bool Runtime::RunWindowed(int64_t frames) {
  if (!window_) return false;
  FramePacer pacer(window_->vsync(), window_->refreshRate());
  float dt = 1.0f / static_cast<float>(window_->refreshRate());
  for (int64_t i = 0; (frames <= 0 || i < frames) && !window_->quitRequested() && !application_.quitRequested(); ++i) {
    Step(dt);
    dt = pacer.EndFrame(scene_->time().targetFrameRate());
  }
  return true;
}

}  // namespace engine
