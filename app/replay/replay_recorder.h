// Records the run it is made in as a replay: the seed, the screen, the
// numeric preferences as the run starts, then every input event fed from
// outside (the window, an input script, the bot) with the frame it reaches
// and every frame's time as played. Input derived inside a frame (desktop
// keys turned into taps) is not recorded: the replay makes it again.
//
// At each game over, the run so far is that game's replay; the one of the
// best game is kept in the preferences under "BestScoreReplay" (Base64),
// beside "BestScore", for the score post to send.
#pragma once

#include <cstdint>
#include <string>

#include "app/replay/replay.h"
#include "engine/input/input.h"
#include "engine/scene/frame_system.h"

namespace engine {
class Runtime;
}  // namespace engine

class ReplayRecorder : public engine::FrameSystem, public engine::InputObserver {
 public:
  /// Made before the scene loads, so that the preferences are as the run found them.
  ReplayRecorder(engine::Runtime& runtime, uint64_t seed);
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  void Fed(const engine::InputEvent& event) override;
  void BeginFrame() override;
  void Render() override;

  /// The run so far, claiming the game manager's score and the games played.
  Replay Current() const;

 private:
  void KeepIfBest(const Replay& game);

  engine::Runtime& runtime_;
  Replay replay_;
  std::vector<ReplayEvent> pending_;
  bool watching_ = false;
  int32_t bestKept_ = -1;
};
