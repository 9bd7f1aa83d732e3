#include "engine/platform/frame_pacer.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace engine {

namespace {
// How late a sleep of the system may wake, at most in the common case.
constexpr double kSpinSeconds = 0.001;
// How much earlier than a whole period a frame may arrive and still count as
// waited for by the display (the display's clock and ours jitter apart).
constexpr double kVsyncSlack = 0.0015;
}  // namespace

int FramePacer::PacedRate(int targetFps) const {
  if (targetFps <= 0 || targetFps >= displayRate_ || displayRate_ % targetFps != 0) return displayRate_;
  return targetFps;
}

double FramePacer::WaitUntil(double now, int targetFps) {
  due_ = -1;
  if (last_ < 0) last_ = lastEnd_ = now;  // the schedule starts with the first frame
  const double period = 1.0 / PacedRate(targetFps);
  // A frame a whole period (or more) after the one before was waited for
  // by the display, or ran late: either way it goes at once.
  if (vsync_ && now - last_ >= period - kVsyncSlack) return now;
  if (now - last_ >= period) return now;
  due_ = last_ + period;
  return due_;
}

double FramePacer::FrameEnded(double now) {
  const double elapsed = now - lastEnd_;
  // A frame that waited keeps to the schedule (it woke a little late, the
  // next one waits that much less); one that went at once moves it.
  last_ = due_ >= 0 ? due_ : now;
  lastEnd_ = now;
  return elapsed;
}

float FramePacer::EndFrame(int targetFps) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const auto seconds = [frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
  const double due = WaitUntil(seconds(), targetFps);
  // Sleeps with microsecond precision and spins only through the last
  // moment, where a sleep may wake late: a frame's wait burns no CPU.
  for (double now = seconds(); now < due; now = seconds())
    if (due - now > kSpinSeconds) std::this_thread::sleep_for(std::chrono::duration<double>(due - now - kSpinSeconds));
  return static_cast<float>(FrameEnded(seconds()));
}

}  // namespace engine
