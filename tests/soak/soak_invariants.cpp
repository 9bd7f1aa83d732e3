/*
 * Keeps a running account across games and compares each finished game with it. AfterGame() must
 * be called once per game, in order, since the bank, best score and game count it stores are the
 * starting point for the next call. The game that ends the warm-up becomes the baseline for memory
 * and object counts, and growth is judged only in later games.
 */
#include "tests/soak/soak_invariants.h"

#include <algorithm>
#include <climits>

#include "game/flow/coin_sum.h"

// At least one warm-up game is forced, because games are counted from 1 and a count of 0 would
// never set the baseline.
SoakInvariants::SoakInvariants(int startBank, std::optional<int> startBest, int warmupGames)
    : warmupGames_(std::max(1, warmupGames)), bank_(startBank), best_(startBest) {}

std::vector<std::string> SoakInvariants::AfterGame(const GameEnd& end) {
  ++games_;
  std::vector<std::string> broken;
  const std::string game = "game " + std::to_string(games_) + ": ";

  const int expectedBank = std::max(0, SaturatingAdd(SaturatingAdd(bank_, end.coinsEarned), -end.coinsSpent));
  if (end.bank != expectedBank)
    broken.push_back(game + "the bank is " + std::to_string(end.bank) + ", expected " + std::to_string(expectedBank) +
                     " (" + std::to_string(bank_) + " + " + std::to_string(end.coinsEarned) + " earned - " +
                     std::to_string(end.coinsSpent) + " spent)");
  if (end.storedBank != end.bank)
    broken.push_back(game + "the stored bank is " + (end.storedBank ? std::to_string(*end.storedBank) : "missing") +
                     ", the game's is " + std::to_string(end.bank));
  // Carries on from the reported bank, not the expected one, so one wrong total is not reported
  // again in every later game.
  bank_ = end.bank;

  best_ = std::max(best_.value_or(INT_MIN), end.score);
  if (end.storedBest != best_)
    broken.push_back(game + "the stored best score is " +
                     (end.storedBest ? std::to_string(*end.storedBest) : "missing") + ", the highest seen is " +
                     std::to_string(*best_));

  peakResident_ = std::max(peakResident_, end.residentBytes);
  if (games_ == warmupGames_) baseline_ = end;
  if (games_ > warmupGames_) {
    // From a baseline of 700 objects the limit is 700 + 175 + 50 = 925; the fixed 50 keeps small
    // counts from failing on slight changes.
    const auto grew = [](int now, int then) { return now > then + then / 4 + 50; };
    if (end.residentBytes > baseline_.residentBytes + std::max(kResidentSlack, baseline_.residentBytes / 4))
      broken.push_back(game + "resident memory grew from " + std::to_string(baseline_.residentBytes >> 20) +
                       " MiB to " + std::to_string(end.residentBytes >> 20) + " MiB");
    if (grew(end.sceneObjects, baseline_.sceneObjects))
      broken.push_back(game + "scene objects grew from " + std::to_string(baseline_.sceneObjects) + " to " +
                       std::to_string(end.sceneObjects));
    if (grew(end.pooledObjects, baseline_.pooledObjects))
      broken.push_back(game + "pooled objects grew from " + std::to_string(baseline_.pooledObjects) + " to " +
                       std::to_string(end.pooledObjects));
  }
  if (games_ > warmupGames_) poolCreatedAfterWarmup_ += end.poolCreated;
  return broken;
}

double SoakInvariants::poolCreatedPerGame() const {
  const int after = games_ - warmupGames_;
  return after > 0 ? static_cast<double>(poolCreatedAfterWarmup_) / after : 0;
}
