// Whose game a replay is. A replay is public (anyone may download the best
// ones), so a score post cannot prove itself by its replay alone: a copy of
// another player's replay would verify as the copier's. A game played by a
// logged-in player is therefore bound to that player before it starts: its
// seed is made, one way, from the seed drawn and the player's owner digest,
// and the replay carries both. Another player posting the copy as their own
// has another owner digest, and a replay edited to carry it names a seed
// that plays a different game.
//
// The owner digest is a SHA-256 over a fixed prefix and the device id the
// backend knows the player by; the device id itself is the device's
// credential and never enters a replay.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace backend {

/// The owner digest of the player known by `deviceId` (64 hex digits).
std::string ReplayOwner(std::string_view deviceId);

/// The seed of a game played by `owner`, from the seed drawn for it.
uint64_t BoundGameSeed(uint64_t drawn, std::string_view owner);

}  // namespace backend
