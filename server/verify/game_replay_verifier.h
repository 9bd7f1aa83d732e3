// The replay verifier that plays replays with the game itself: the game's
// headless runtime (no window, no sound device, no backend) steps the
// recorded frames and the score it reaches is compared with the posted one.
// This is the one part of the server that links the game, kept apart from
// backend/, which the game links in turn.
//
// Cheap refusals come first: another content version or format, a damaged
// file, a replay that is not the poster's own game (another player's copy,
// a game played with nobody logged in, a seed that is not its owner's), or
// a run longer than a game can last is refused before any frame is played.
//
// The game's own log lines (its progress, several a replay) stay out of the
// server's log: the verifier takes them on the thread that plays, and sends
// one summary line per replay instead, which says how many error lines the
// game wrote (and the first), so that a broken install does not fail
// silently. The summary never names the player.
#pragma once

#include <functional>
#include <string>

#include "backend/replay_verifier.h"

namespace server {

class GameReplayVerifier : public backend::ReplayVerifier {
 public:
  /// Receives each replay's summary line; called on the verifying thread.
  using SummaryLine = std::function<void(const std::string&)>;
  explicit GameReplayVerifier(SummaryLine summary) : summary_(std::move(summary)) {}

  backend::VerifyVerdict Verify(std::string_view replay, int64_t postedScore, std::string_view posterOwner) override;

 private:
  const SummaryLine summary_;
};

}  // namespace server
