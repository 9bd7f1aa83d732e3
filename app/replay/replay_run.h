// A replay played again by this program: a runtime with the replay's seed,
// screen and preferences (in memory, so the player's own stay untouched), no
// game backend (a replay posts nothing), the game's scene, and the recorded
// input fed frame by frame with the recorded frame times. Headless it is
// what the server verifies with; in a window it is watched, the window's own
// input blocked.
#pragma once

#include <cstdint>
#include <memory>

#include "app/replay/replay.h"
#include "engine/runtime/runtime.h"

class GameSession;

class ReplayRun {
 public:
  ReplayRun(const Replay& replay, engine::Presentation presentation);
  ~ReplayRun();
  ReplayRun(const ReplayRun&) = delete;
  ReplayRun& operator=(const ReplayRun&) = delete;

  bool ok() const { return runtime_.ok(); }
  engine::Runtime& runtime() { return runtime_; }

  /// The next recorded frame; false once every frame is played or the game quits.
  bool Step();
  /// Every frame, as fast as it goes.
  void RunHeadless();
  /// Every frame paced to its recorded time, until the window is closed.
  void RunWindowed();
  int64_t framesPlayed() const;

  /// What the game shows now: the game manager's score, and the games that reached game over.
  int score();
  int games();

 private:
  const Replay& replay_;
  engine::Runtime runtime_;
  std::unique_ptr<GameSession> session_;
};

/// The options a replay's runtime starts with.
engine::RuntimeOptions ReplayRuntimeOptions(const Replay& replay, engine::Presentation presentation);
