// Records the games of the run it is made in as replays: for each game, the
// numeric preferences and the screen as it starts, the seed it drew, then
// every input event fed from outside (the window, an input script, the bot)
// with the frame it reaches and every frame's time as played, up to its game
// over. Input derived inside a frame (desktop keys turned into taps) is not
// recorded: the replay makes it again. The pointer events of a game's first
// frame are left out: they were the press that started it, on the screen
// before, which a replay's game does not have.
//
// The replay of each player's best game is kept in the preferences, under
// "BestScoreReplay" (Base64) for the device's own player and nobody's games
// (services/online_profile.h), for the score post to send.
// On request the whole run is recorded too, from program start (--record).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "replay_format/replay.h"
#include "engine/input/input.h"
#include "engine/scene/frame_system.h"

namespace engine {
class Runtime;
}  // namespace engine

class ReplayRecorder : public engine::FrameSystem, public engine::InputObserver {
 public:
  /// Made before the scene loads, so that a run's replay has the preferences
  /// as the run found them. `recordRun`: keep the whole run as well.
  ReplayRecorder(engine::Runtime& runtime, uint64_t seed, bool recordRun = false);
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  void Fed(const engine::InputEvent& event) override;
  void BeginFrame() override;
  void Render() override;

  /// The run so far (recorded only on request), claiming the game manager's
  /// score and the games played.
  Replay Current() const;
  /// The replay of the game that reached game over last; null before one.
  const Replay* lastGame() const { return lastGame_ ? &*lastGame_ : nullptr; }

 private:
  /// A replay's opening as things stand: content version, screen, numeric preferences.
  Replay Opening(ReplayStart start, uint64_t seed) const;
  void WatchGames();
  void GameStarted();
  void GameOver();
  void KeepIfBest(const Replay& game);
  /// The score of the replay kept under `key`; -1 when none can be read.
  int32_t KeptScore(const std::string& key) const;

  engine::Runtime& runtime_;
  bool recordRun_;
  Replay run_;
  std::optional<Replay> game_;  // the game in progress
  std::optional<Replay> lastGame_;
  std::vector<ReplayEvent> pending_;
  bool watching_ = false;
  bool inFrame_ = false;       // between this system's BeginFrame and Render
  bool gameStarting_ = false;  // a game began before this frame was taken in
  bool heroPending_ = false;   // the game's hero start is still to be taken
};
