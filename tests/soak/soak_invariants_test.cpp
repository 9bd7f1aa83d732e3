// The soak's checks catch what they are there for: lost or invented coins,
// a stored bank or best score that disagrees, and growth after the warm-up.
#include "tests/soak/soak_invariants.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// The score doubles as the stored best, so a game scoring below an earlier best needs storedBest
// set by hand.
GameEnd Clean(int bank, int earned, int score) {
  GameEnd end;
  end.bank = bank;
  end.storedBank = bank;
  end.coinsEarned = earned;
  end.score = score;
  end.storedBest = score;
  end.residentBytes = 100 << 20;
  end.sceneObjects = 700;
  end.pooledObjects = 120;
  return end;
}

TEST(SoakInvariantsTest, EachBrokenInvariantIsOneLine) {
  const struct {
    const char* what;
    std::function<void(GameEnd&)> damage;
  } cases[] = {
      {"", [](GameEnd&) {}},
      {"the bank is", [](GameEnd& e) { e.bank -= 1; e.storedBank = e.bank; }},
      {"the stored bank is missing", [](GameEnd& e) { e.storedBank.reset(); }},
      {"the stored best score is 10", [](GameEnd& e) { e.storedBest = 10; }},
      {"resident memory grew", [](GameEnd& e) { e.residentBytes += SoakInvariants::kResidentSlack + 1; }},
      {"scene objects grew", [](GameEnd& e) { e.sceneObjects = 1000; }},
      {"pooled objects grew", [](GameEnd& e) { e.pooledObjects = 300; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // With one warm-up game, the first game takes the bank from 50 to 80 and becomes the baseline,
    // so growth is already checked in the second.
    SoakInvariants invariants(50, std::nullopt, 1);
    EXPECT_TRUE(invariants.AfterGame(Clean(80, 30, 500)).empty());
    GameEnd second = Clean(100, 25, 400);  // 80 + 25 - 5 spent
    second.coinsSpent = 5;
    second.storedBest = 500;
    // Applied last, to an otherwise consistent game, so that just one check can fail. The object
    // counts exceed their limits: 1000 against 700 + 175 + 50 = 925, and 300 against 120 + 30 + 50
    // = 200.
    c.damage(second);
    const auto broken = invariants.AfterGame(second);
    if (*c.what == '\0') {
      EXPECT_TRUE(broken.empty()) << broken.front();
    } else {
      ASSERT_EQ(broken.size(), 1u);
      EXPECT_NE(broken[0].find(c.what), std::string::npos) << broken[0];
    }
  }
}

TEST(SoakInvariantsTest, TheBankSaturatesAtTheLargestValue) {
  // Adding 30 would pass the limit by 25, so the bank must stop at INT_MAX.
  SoakInvariants invariants(INT_MAX - 5, 900, 1);
  GameEnd end = Clean(INT_MAX, 30, 100);
  end.storedBest = 900;
  EXPECT_TRUE(invariants.AfterGame(end).empty());
}

}  // namespace
