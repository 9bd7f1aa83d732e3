// The replay verifier that plays replays with the game itself: the game's
// headless runtime (no window, no sound device, no backend) steps the
// recorded frames and the score it reaches is compared with the posted one.
// This is the one part of the server that links the game, kept apart from
// backend/, which the game links in turn.
//
// Cheap refusals come first: another content version or format, a damaged
// file, or a run longer than a game can last is refused before any frame is
// played.
#pragma once

#include "backend/replay_verifier.h"

namespace server {

class GameReplayVerifier : public backend::ReplayVerifier {
 public:
  backend::VerifyVerdict Verify(std::string_view replay, int64_t postedScore) override;
};

}  // namespace server
