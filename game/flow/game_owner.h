// Who plays the games, as each game's seed carries it: the login (a room
// above the game) sets it, and the game manager asks it as each game
// begins. A game played by a logged-in player gets a seed made one way from
// the seed drawn and the player's owner digest, so that its replay proves
// whose game it is; with nobody logged in (or nothing set) the seed is the
// one drawn. Kept in the scene's session.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

/// A game's seed and whose it is: the seed drawn, the owner digest it was
/// bound to (empty: nobody's) and the seed the game plays, made from both.
struct GameSeed {
  uint64_t seed = 0;
  uint64_t drawn = 0;
  std::string owner;
};

struct GameOwner {
  /// The owner digest of the player logged in now; empty when nobody is.
  std::function<std::string()> current;
  /// The seed of a game played by `owner`, from the seed drawn for it.
  std::function<uint64_t(uint64_t drawn, std::string_view owner)> bindSeed;
};
