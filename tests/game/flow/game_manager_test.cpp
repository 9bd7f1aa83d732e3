/*
 * Checks the rules of a game's state: coins earned by chains of jumps, one-off combo tiers, timed
 * power-ups, the rising speed level and the stored coin bank. The tests drive the manager by
 * calling it directly and read its public fields, while a counting component observes the events
 * it raises. The fixture stores a bank of 100 and starts a game before each test; two tests use
 * bare scenes, because they need a store that is empty or holds an unusable value.
 */
#include "game/flow/game_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "game/flow/game_events.h"
#include "tests/support/test_scene.h"

namespace {

/// Counts the game events a test cares about.
class EventCounter : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  int effect = 0, noneEffect = 0, gameOver = 0;
  // Registers as soon as the component is created, so the fixture has to make the bus before it.
  void Awake() override {
    GameEvents::StartListening(GameEvent::Effect, this, &EventCounter::OnEffect);
    GameEvents::StartListening(GameEvent::NoneEffect, this, &EventCounter::OnNoneEffect);
    GameEvents::StartListening(GameEvent::GameOver, this, &EventCounter::OnGameOver);
  }
  void OnEffect() { ++effect; }
  void OnNoneEffect() { ++noneEffect; }
  void OnGameOver() { ++gameOver; }
};

const engine::TypeInfo& EventCounter::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<EventCounter>("EventCounter").Base(engine::Behaviour::Type());
  return info;
}

// Stands as the target of a tier's action; `counter` must be set before the action can fire.
class Tally : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  int* counter = nullptr;
  void Count() { ++*counter; }
};

const engine::TypeInfo& Tally::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<Tally>("Tally").Base(engine::Behaviour::Type());
  return info;
}

struct GameManagerTest : ::testing::Test {
  testing_support::TestScene t;
  GameManager* gm = nullptr;
  EventCounter* events = nullptr;

  void SetUp() override {
    t.scene.CreateObject("GameEvents").AddComponent<GameEvents>();
    events = &t.scene.CreateObject("events").AddComponent<EventCounter>();
    // Written before the manager wakes, since the bank is loaded on creation.
    t.prefs.SetInt("CoinTotal", 100);
    auto& obj = t.scene.CreateObject("GameManager");
    obj.SetActive(false);  // configured as the scene would, then woken
    gm = &obj.AddComponent<GameManager>();
    // The default and power-up values differ in the first three places, so a test can tell which
    // set is in force. After a reset, speedSpawnBonus is back at 3, scaleSpeedFruit at 1.2 and
    // scaleTimeSmooth at 1.
    gm->defaultSetting = {3, 1.2f, 1, 1, 1};
    gm->effectSetting = {1, 2, 0.3f, 2, 2};
    obj.SetActive(true);
    gm->PlayGame();
  }

  /// One landing after a jump that slashed `fruits` fruits.
  void Jump(int fruits) {
    // Slashes are counted first and settled by the landing, which also sets the count back to 0.
    // Jump(0) is a landing with nothing slashed.
    for (int i = 0; i < fruits; ++i) gm->AddCombo();
    gm->CheckCombo();
  }
};

TEST_F(GameManagerTest, CreationLoadsTheBankAndAsksForSixtyFrames) {
  EXPECT_EQ(gm->coinTotal, 100);
  EXPECT_EQ(t.scene.time().targetFrameRate(), 60);
  EXPECT_EQ(GameManager::Instance(), gm);
}

// A jump earns its fruits times the multiplier of the highest tier the chain has reached, and the
// jump itself is counted into the chain first. The second jump makes the chain 2, so 2 fruits at
// x2 give 4 coins; the fourth reaches x3, so 2 fruits add 6 and take 10 to 16.
TEST_F(GameManagerTest, ChainTiersSetTheCoinMultiplier) {
  gm->chainTiers.resize(2);
  gm->chainTiers[0].hit = 2;
  gm->chainTiers[0].xCombo = 2;
  gm->chainTiers[1].hit = 4;
  gm->chainTiers[1].xCombo = 3;

  const struct {
    int fruits;
    int coinsAfter;
    int chain;
  } jumps[] = {
      {1, 0, 1},    // first fruitful jump: no tier yet
      {2, 4, 2},    // x2
      {3, 10, 3},   // x2
      {2, 16, 4},   // x3
      {1, 19, 5},   // x3
      {0, 19, 0},   // nothing slashed: the chain breaks
      {4, 19, 1},   // starts again
  };
  for (const auto& j : jumps) {
    Jump(j.fruits);
    EXPECT_EQ(gm->coinLevel, j.coinsAfter) << "after a jump of " << j.fruits;
    EXPECT_EQ(gm->fruitfulJumps, j.chain);
    EXPECT_EQ(gm->jumpFruits, 0);
  }
  // The chain already stands at 1 after the last row, so this jump makes it 2 and brings the x2
  // tier back for the bomb to break.
  Jump(1);
  EXPECT_EQ(gm->xCoin, 2);
  gm->ResetBoom();  // a bomb breaks the chain too
  EXPECT_EQ(gm->xCoin, 0);
  EXPECT_EQ(gm->fruitfulJumps, 0);
}

TEST_F(GameManagerTest, OnlyTheHighestFruitTierReachedFires) {
  int low = 0, high = 0;
  gm->comboTiers.resize(2);
  gm->comboTiers[0].hit = 3;
  gm->comboTiers[1].hit = 5;
  auto& lowTally = t.scene.CreateObject("low").AddComponent<Tally>();
  auto& highTally = t.scene.CreateObject("high").AddComponent<Tally>();
  lowTally.counter = &low;
  highTally.counter = &high;
  gm->comboTiers[0].action.AddListener(&lowTally, &Tally::Count);
  gm->comboTiers[1].action.AddListener(&highTally, &Tally::Count);

  // 5 fruits reach both tiers, 3 and 5, yet only the higher one's action runs.
  Jump(5);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(gm->combo, 1);
  // 4 fruits lie between the tiers, so the lower one fires. The jump of 2 reaches neither, and
  // `combo`, raised once per jump that fired a tier, stays at 2.
  Jump(4);
  EXPECT_EQ(low, 1);
  Jump(2);
  EXPECT_EQ(gm->combo, 2);
}

TEST_F(GameManagerTest, PowerUpsEndTogetherAtTheFirstScheduledReset) {
  gm->Freeze();
  EXPECT_EQ(events->effect, 1);
  EXPECT_FLOAT_EQ(gm->scaleTimeSmooth, 0.3f);
  EXPECT_FLOAT_EQ(gm->speedSpawnBonus, 1.5f);
  t.RunSeconds(4);
  gm->Frenzy();
  EXPECT_FLOAT_EQ(gm->speedSpawnBonus, 1);  // the last writer wins
  EXPECT_FLOAT_EQ(gm->scaleSpeedFruit, 2);
  // 4 s and 5.9 s make 9.9 s since the freeze, just before its reset at 10 s. The frenzy is then
  // about 6 s old, but the reset ends it too; its own comes at 14 s, inside the last wait.
  t.RunSeconds(5.9f);
  EXPECT_EQ(events->noneEffect, 0);
  t.RunSeconds(0.2f);  // 10 s after the freeze: both end
  EXPECT_EQ(events->noneEffect, 1);
  EXPECT_FLOAT_EQ(gm->scaleTimeSmooth, 1);
  EXPECT_FLOAT_EQ(gm->scaleSpeedFruit, 1.2f);
  EXPECT_FLOAT_EQ(gm->speedSpawnBonus, 3);
  t.RunSeconds(4);  // the frenzy's own reset still comes, and repeats the reset
  EXPECT_EQ(events->noneEffect, 2);
}

TEST_F(GameManagerTest, APowerUpOfThePreviousGameDoesNotEndOneOfTheNext) {
  gm->Freeze();
  t.RunSeconds(5);
  // Ending the game must drop the pending reset, due 10 s after the freeze. The frenzy starts at 6
  // s and is checked at 11 s, past that point; its own reset falls at 16 s, just before the final
  // check at 16.1 s.
  gm->GameOver();
  gm->PlayGame();
  t.RunSeconds(1);
  gm->Frenzy();
  t.RunSeconds(5);  // the first game's reset would have come by now
  EXPECT_EQ(events->noneEffect, 0);
  EXPECT_FLOAT_EQ(gm->scaleSpeedFruit, 2);
  t.RunSeconds(5.1f);
  EXPECT_EQ(events->noneEffect, 1);
}

TEST_F(GameManagerTest, DoubleScoreAndABombEndingItAtOnce) {
  gm->DoubleScore();
  EXPECT_EQ(gm->xScore, 2);
  EXPECT_FLOAT_EQ(gm->speedSpawnBonus, 2);
  // A bomb raises NoneEffect without waiting for the scheduled reset.
  gm->ResetBoom();
  EXPECT_EQ(events->noneEffect, 1);
  EXPECT_EQ(gm->xScore, 1);
}

TEST_F(GameManagerTest, SpeedLevelStaysBetweenTheFloorAndTheCeiling) {
  gm->speedTimeLevel = 1;
  // The level climbs by speedTimeLevel per second from 1, so half a second gives about 1.5; the
  // tolerance allows for whole frames. Another 3 s would reach 4.5 but stops at 2, and a rate of
  // -5 stops at 1.
  t.RunSeconds(0.5f);
  EXPECT_NEAR(gm->timeScaleLevel, 1.5f, 0.02f);
  t.RunSeconds(3);
  EXPECT_FLOAT_EQ(gm->timeScaleLevel, 2);
  gm->speedTimeLevel = -5;
  t.RunSeconds(1);
  EXPECT_FLOAT_EQ(gm->timeScaleLevel, 1);
  t.scene.time().SetTimeScale(0);  // stands still at time scale 0
  gm->speedTimeLevel = 1;
  t.RunSeconds(1);
  EXPECT_FLOAT_EQ(gm->timeScaleLevel, 1);
}

TEST_F(GameManagerTest, GameOverBanksTheCoinsAndNewGameResetsCounters) {
  gm->chainTiers.resize(1);
  gm->chainTiers[0].hit = 1;
  gm->chainTiers[0].xCombo = 2;
  // The first jump already reaches the tier, so 3 fruits at x2 make 6 coins, and the stored 100
  // becomes 106. Score and fruit counts do not enter the bank.
  Jump(3);
  gm->AddScore(7);
  gm->AddFruit(3);
  EXPECT_EQ(gm->coinLevel, 6);
  gm->GameOver();
  EXPECT_EQ(events->gameOver, 1);
  EXPECT_FALSE(gm->isPlaying);
  EXPECT_EQ(gm->coinTotal, 106);
  EXPECT_EQ(t.prefs.GetInt("CoinTotal"), 106);

  gm->PlayGame();
  EXPECT_TRUE(gm->isPlaying);
  EXPECT_EQ(gm->Score(), 0);
  EXPECT_EQ(gm->coinLevel, 0);
  EXPECT_EQ(gm->fruit, 0);
  // A new game clears the counters of the last one but keeps the bank.
  EXPECT_EQ(gm->coinTotal, 106);
}

// Uses no fixture, because that one stores a bank of 100.
TEST(GameManagerFreshStoreTest, MissingBankIsZeroAndWrittenAtOnce) {
  testing_support::TestScene t;
  t.scene.CreateObject("GameManager").AddComponent<GameManager>();
  EXPECT_TRUE(t.prefs.HasKey("CoinTotal"));
  // The fallback of -1 would show if the key were missing, so reading 0 proves that a zero was
  // really written.
  EXPECT_EQ(t.prefs.GetInt("CoinTotal", -1), 0);
}

}  // namespace

namespace {

// Coins saturate at the largest 32-bit value instead of wrapping: the bank at
// game over, a game's coins and a jump's multiplied coins.
TEST_F(GameManagerTest, CoinSumsSaturateInsteadOfWrapping) {
  gm->chainTiers.resize(1);
  gm->chainTiers[0].hit = 1;
  gm->chainTiers[0].xCombo = 1000;
  gm->coinLevel = INT_MAX - 10;
  // The jump is worth 5 x 1000 = 5000 coins with room for just 10, so the sum has to stop at
  // INT_MAX.
  Jump(5);
  EXPECT_EQ(gm->coinLevel, INT_MAX);
  gm->coinTotal = INT_MAX - 3;
  // Adds a full INT_MAX of coins to a bank with room for 3, the largest overflow a game over can
  // bring.
  gm->GameOver();
  EXPECT_EQ(gm->coinTotal, INT_MAX);
  EXPECT_EQ(t.prefs.GetInt("CoinTotal"), INT_MAX);
  gm->AddCoinTotal(-INT_MAX);
  // The line above has already brought the bank to 0. Taking away the most negative value as well
  // shows that it is also held at 0 from below.
  gm->AddCoinTotal(INT_MIN);
  EXPECT_EQ(gm->coinTotal, 0);
}

// A stored bank that is negative, or not a whole number, is not played with
// and not overwritten: the game starts at 0 and writes only real changes.
TEST(GameManagerStoredBankTest, AnUnusableBankStartsAtZeroAndStaysStoredUntilCoinsAreBanked) {
  // Pairs a way to store an unusable bank with a check that it is still there, read back by the
  // getter of its own type.
  const struct {
    std::function<void(engine::PreferenceStore&)> store;
    std::function<bool(const engine::PreferenceStore&)> stillStored;
  } cases[] = {
      {[](auto& p) { p.SetInt("CoinTotal", -40); }, [](const auto& p) { return p.GetInt("CoinTotal") == -40; }},
      {[](auto& p) { p.SetFloat("CoinTotal", 2.5f); }, [](const auto& p) { return p.GetFloat("CoinTotal") == 2.5f; }},
      {[](auto& p) { p.SetString("CoinTotal", "lots"); }, [](const auto& p) { return p.GetString("CoinTotal") == "lots"; }},
  };
  for (const auto& c : cases) {
    // A new scene and store per case, so no value or log line carries over.
    testing_support::TestScene t;
    c.store(t.prefs);
    engine::Log::Capture capture;
    auto& gm = t.scene.CreateObject("GameManager").AddComponent<GameManager>();
    EXPECT_EQ(gm.coinTotal, 0);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "\"CoinTotal\""), 1u);
    EXPECT_TRUE(c.stillStored(t.prefs));
    // The first real change starts from the 0 in use, not from the stored value, so the store then
    // holds exactly 12.
    gm.AddCoinTotal(12);
    EXPECT_EQ(t.prefs.GetInt("CoinTotal"), 12);
  }
}

}  // namespace
