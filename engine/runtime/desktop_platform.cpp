// The desktop: links through xdg-open, preferences in a SQLite file, and
// frames paced by the frame pacer in a loop of our own.
#include <cmath>

#include "engine/io/sqlite_prefs.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/xdg_open_link_opener.h"
#include "engine/runtime/platform_services.h"
#include "engine/runtime/runtime.h"

namespace engine {

std::unique_ptr<LinkOpener> MakePlatformLinkOpener() { return std::make_unique<XdgOpenLinkOpener>(); }

PreferenceStore OpenPlatformPreferences(const std::filesystem::path& directory) { return SqlitePrefs::Open(directory); }

void PersistDataFiles() {}

bool Runtime::RunWindowed(int64_t frames) {
  FinishOpening();
  if (!window_) return false;
  FramePacer pacer(window_->vsync(), window_->refreshRate());
  float dt = 1.0f / static_cast<float>(window_->refreshRate());
  const double start = ReadFrameClock(FrameClock::Monotonic);
  int64_t done = 0;
  while ((frames <= 0 || done < frames) && !window_->quitRequested() && !application_.quitRequested()) {
    Step(dt);
    // The last frame of a counted run waits for nothing: the program ends.
    if (++done == frames) break;
    const int target = scene_->time().targetFrameRate();
    dt = pacer.EndFrame(target);
    frameJitter_.Add(std::fabs(dt - 1.0 / pacer.PacedRate(target)));
  }
  frameStats_.SetPacedRun(done, ReadFrameClock(FrameClock::Monotonic) - start);
  return true;
}

}  // namespace engine
