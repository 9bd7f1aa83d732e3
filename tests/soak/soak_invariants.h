// The invariants a soak run checks after every game: no coin is lost (the
// bank after a game is the bank before it plus the coins earned minus the
// coins spent, saturating at the largest value, and the stored bank agrees),
// the stored best score is the highest score seen, and resident memory and
// the number of scene and pooled objects stop growing once the first games
// have warmed everything up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// What is seen at the end of one game.
struct GameEnd {
  int bank = 0;                    // the game manager's coin total
  std::optional<int> storedBank;   // "CoinTotal" in the store
  int coinsEarned = 0;             // the game's coins
  int coinsSpent = 0;              // prices of items bought since the last game
  int score = 0;
  std::optional<int> storedBest;   // "BestScore" in the store
  int64_t residentBytes = 0;
  int sceneObjects = 0;
  int pooledObjects = 0;           // instances held under the pools' containers
  int poolCreated = 0;
};

class SoakInvariants {
 public:
  /// Memory may grow by this much past its level after the warm-up games,
  /// or by a quarter of that level if more (a sanitizer's quarantine fills
  /// slowly over a run).
  static constexpr int64_t kResidentSlack = 64ll << 20;

  SoakInvariants(int startBank, std::optional<int> startBest, int warmupGames);

  /// One line per invariant the game broke; empty when it kept them all.
  std::vector<std::string> AfterGame(const GameEnd& end);

  int games() const { return games_; }
  int bestSeen() const { return best_.value_or(0); }
  int64_t peakResident() const { return peakResident_; }
  /// Pooled objects each game after the warm-up brought into play, on
  /// average (each game starts its pools afresh, so this is the pools' size
  /// a game needs, not their growth).
  double poolCreatedPerGame() const;
  const GameEnd& baseline() const { return baseline_; }

 private:
  int games_ = 0;
  int warmupGames_;
  int bank_;
  std::optional<int> best_;
  GameEnd baseline_;
  int64_t peakResident_ = 0;
  int64_t poolCreatedAfterWarmup_ = 0;
};
