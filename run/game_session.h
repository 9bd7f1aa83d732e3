// The program's part of a run, around the runtime: it loads the scene, adds
// the run's record to it, turns desktop keys into taps (windowed or not, the
// same path), and steps headless frames asking a driver (an input script or
// the bot) before each.
#pragma once

#include <cstdint>
#include <memory>

#include "run/desktop_keys.h"
#include "run/frame_driver.h"
#include "run/synthetic_taps.h"
#include "engine/scene/scene.h"

namespace engine {
class Runtime;
}  // namespace engine

class GameSession {
 public:
  GameSession(engine::Runtime& runtime, const engine::Scene::Builder& content);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  SyntheticTaps& taps() { return taps_; }
  void SetDriver(std::unique_ptr<FrameDriver> driver) { driver_ = std::move(driver); }
  FrameDriver* driver() const { return driver_.get(); }

  /// One headless frame of `frameTime` seconds; false, without stepping,
  /// once the game has asked to quit.
  bool Step(float frameTime);
  /// `frames` frames, or fewer if the game quits.
  void RunHeadless(int64_t frames, float frameTime);
  /// Frames stepped so far.
  int64_t frames() const { return frames_; }

 private:
  engine::Runtime& runtime_;
  SyntheticTaps taps_;
  DesktopKeys keys_;
  std::unique_ptr<FrameDriver> driver_;
  int64_t frames_ = 0;
};
