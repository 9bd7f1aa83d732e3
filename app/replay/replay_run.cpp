/*
 * Plays a recorded replay through a fresh runtime and game session. The constructor sets up seed,
 * screen and preferences, then installs a driver that feeds the recorded events; each Step runs
 * one frame with its recorded time. The headless and windowed runs both loop over Step and differ
 * only in pacing. The replay is held by reference, here and in the driver, so it must outlive the
 * run.
 */
#include "app/replay/replay_run.h"

#include <chrono>
#include <thread>

#include "app/frame_driver.h"
#include "app/game_session.h"
#include "app/run_record.h"
#include "content/game_scene.h"
#include "engine/platform/sdl_window.h"
#include "game/flow/game_manager.h"

namespace {

/// Feeds each frame's recorded events before it is stepped, at the pixels
/// their fractions give on the replay's screen.
class ReplayFeeder : public FrameDriver {
 public:
  ReplayFeeder(const Replay& replay, engine::Input& input) : replay_(replay), input_(input) {}

  void BeforeFrame(int64_t frame) override {
    // Frames count from 1 and the list from 0: frame 1 takes frames[0]. Outside the recording
    // nothing is fed.
    if (frame < 1 || frame > static_cast<int64_t>(replay_.frames.size())) return;
    for (const ReplayEvent& e : replay_.frames[static_cast<size_t>(frame - 1)].events) {
      const engine::Vec2 at{static_cast<float>(e.x * replay_.width), static_cast<float>(e.y * replay_.height)};
      input_.Feed({e.kind, e.pointer, at, e.key, e.text});
    }
  }

 private:
  const Replay& replay_;
  engine::Input& input_;
};

}  // namespace

engine::RuntimeOptions ReplayRuntimeOptions(const Replay& replay, engine::Presentation presentation) {
  engine::RuntimeOptions options;
  options.seed = replay.seed;
  options.width = replay.width;
  options.height = replay.height;
  options.presentation = presentation;
  options.headless = presentation != engine::Presentation::Window;
  return options;
}

ReplayRun::ReplayRun(const Replay& replay, engine::Presentation presentation)
    : replay_(replay), runtime_(ReplayRuntimeOptions(replay, presentation)) {
  // The preferences are set before the session is made, so that the game's scene is built with
  // them in place.
  for (const auto& [key, value] : replay.prefs) {
    if (const int* i = std::get_if<int>(&value)) runtime_.prefs().SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value)) runtime_.prefs().SetFloat(key, *f);
  }
  runtime_.input().BlockLiveInput(true);
  session_ = std::make_unique<GameSession>(runtime_, BuildGameScene);
  session_->SetDriver(std::make_unique<ReplayFeeder>(replay, runtime_.input()));
}

// The session works on runtime_, so it is destroyed first.
ReplayRun::~ReplayRun() { session_.reset(); }

bool ReplayRun::Step() {
  // The count of frames played is also the index of the next one: after 3 frames, frames[3] is
  // due.
  const auto next = static_cast<size_t>(session_->frames());
  if (next >= replay_.frames.size()) return false;
  return session_->Step(replay_.frames[next].frameTime);
}

void ReplayRun::RunHeadless() {
  while (Step()) {
  }
}

void ReplayRun::RunWindowed() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  double played = 0;
  while (!(runtime_.window() && runtime_.window()->quitRequested())) {
    const auto next = static_cast<size_t>(session_->frames());
    if (next < replay_.frames.size()) played += replay_.frames[next].frameTime;
    if (!Step()) break;
    // Each wait is measured from the start, so a late wake-up does not add to later ones: frames
    // of 0.02 s and 0.03 s end 0.02 s and 0.05 s after it.
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(played)));
  }
}

int64_t ReplayRun::framesPlayed() const { return session_->frames(); }

int ReplayRun::score() {
  const GameManager* gm = runtime_.scene().FindObjectOfType<GameManager>();
  return gm ? gm->Score() : 0;
}

int ReplayRun::games() {
  const RunRecord* record = runtime_.scene().FindObjectOfType<RunRecord>();
  return record ? record->gamesPlayed() : 0;
}
