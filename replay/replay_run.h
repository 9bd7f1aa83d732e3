// A replay played again by this program: a runtime with the replay's seed,
// screen and preferences (in memory, so the player's own stay untouched), no
// game backend (a replay posts nothing; a game's fetches nothing either), the
// game's scene, and the recorded input fed frame by frame with the recorded
// frame times. A game's replay first settles the fresh scene on home for a
// few frames, then starts the game with its recorded seed. Headless it is
// what the server verifies with; in a window it is watched, the window's own
// input blocked.
#pragma once

#include <cstdint>
#include <memory>

#include "replay_format/replay.h"
#include "engine/runtime/runtime.h"

class GameSession;

class ReplayRun {
 public:
  /// Frames a game's replay spends on home before its game starts.
  static constexpr int kSettleFrames = 2;

  /// `application` says who the program is: a replay watched in a window
  /// has its title and icon (runs that draw no window need none).
  ReplayRun(const Replay& replay, engine::Presentation presentation,
            const engine::ApplicationDescription& application = {});
  ~ReplayRun();
  ReplayRun(const ReplayRun&) = delete;
  ReplayRun& operator=(const ReplayRun&) = delete;

  bool ok() { return runtime_.ok(); }
  engine::Runtime& runtime() { return runtime_; }

  /// The next recorded frame; false once every frame is played or the game quits.
  bool Step();
  /// Every frame, as fast as it goes.
  void RunHeadless();
  /// Every frame paced to its recorded time, until the window is closed.
  void RunWindowed();
  /// Recorded frames played so far.
  int64_t framesPlayed() const;
  /// The recorded time of the next frame, 0 once all are played.
  float nextFrameTime() const;

  /// What the game shows now: the game manager's score, and the games that reached game over.
  int score();
  int games();

 private:
  void StartGame();

  const Replay& replay_;
  engine::Runtime runtime_;
  std::unique_ptr<GameSession> session_;
  int64_t settled_ = 0;  // frames the session stepped before the recorded ones
};

/// The options a replay's runtime starts with.
engine::RuntimeOptions ReplayRuntimeOptions(const Replay& replay, engine::Presentation presentation,
                                            const engine::ApplicationDescription& application);
