// The frame clock: scaled and unscaled frame time, the global time scale,
// time since the scene loaded, the frame count and the target frame rate.
// Scaled time = unscaled time x time scale; a scale of 0 stops everything
// that runs on scaled time.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  /// Longest frame the clock accepts, so a stall does not throw the game forward.
  static constexpr float kMaxFrameTime = 0.1f;

  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  /// Scaled seconds since the program's first frame.
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  /// Scaled seconds since the current scene was loaded.
  float timeSinceLevelLoad() const { return static_cast<float>(time_ - levelLoadTime_); }
  int64_t frameCount() const { return frameCount_; }
  /// Frames per second the window aims at; -1 means the display's rate.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  /// Scaled seconds per physics step.
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }

  /// Starts a new frame that took `unscaledSeconds` of real time.
  void BeginFrame(float unscaledSeconds);
  void MarkLevelLoaded() { levelLoadTime_ = time_; }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  double time_ = 0;
  double unscaledTime_ = 0;
  double levelLoadTime_ = 0;
  int64_t frameCount_ = 0;
  int targetFrameRate_ = -1;
  float fixedDeltaTime_ = 0.02f;
};

}  // namespace engine
