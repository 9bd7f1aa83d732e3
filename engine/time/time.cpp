/*
 * Advances the scaled and unscaled clocks together; a non-finite frame counts as 0 and one of 0.25
 * s as 0.1.
 */
#include "engine/time/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::BeginFrame(float unscaledSeconds) {
  if (!std::isfinite(unscaledSeconds)) unscaledSeconds = 0;
  unscaledDeltaTime_ = std::clamp(unscaledSeconds, 0.0f, kMaxFrameTime);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += unscaledDeltaTime_;
  ++frameCount_;
}

}  // namespace engine
