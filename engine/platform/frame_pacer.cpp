#include "engine/platform/frame_pacer.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace engine {

namespace {
// How late a sleep of the system may wake, at most in the common case.
constexpr double kSpinSeconds = 0.0002;
}  // namespace

float FramePacer::EndFrame(int targetFps) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const uint64_t now0 = SDL_GetPerformanceCounter();
  if (last_ == 0) last_ = now0;
  const int fps = targetFps > 0 ? targetFps : displayRate_;
  // Some drivers claim vsync and do not wait (software and dummy ones), so
  // the sleep always guards the target; under real vsync a little slack
  // keeps it from fighting the display's own wait.
  const double slack = vsync_ && fps >= displayRate_ ? 0.0015 : 0;
  const uint64_t due = last_ + static_cast<uint64_t>(frequency * (1.0 / fps - slack));
  // Sleeps with microsecond precision and spins only through the last
  // moment, where a sleep may wake late: a frame's wait burns no CPU.
  for (uint64_t now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
    const double left = static_cast<double>(due - now) / frequency;
    if (left > kSpinSeconds) std::this_thread::sleep_for(std::chrono::duration<double>(left - kSpinSeconds));
  }
  const uint64_t now = SDL_GetPerformanceCounter();
  const float elapsed = static_cast<float>(static_cast<double>(now - last_) / frequency);
  // A frame that ran late moves the schedule instead of rushing the next ones.
  last_ = now;
  return elapsed;
}

}  // namespace engine
