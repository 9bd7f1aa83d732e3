// The guide and the feedback of play, in a bot game: they show (hints,
// floating points, flying coins) and change nothing of the game, which
// plays the same whether the player has seen every hint or none.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/bot/bot_player.h"
#include "content/feedback/coin_flight.h"
#include "content/feedback/floating_points.h"
#include "content/game_scene.h"
#include "engine/runtime/runtime.h"
#include "game/flow/game_manager.h"
#include "run/game_session.h"
#include "screens/guide/first_game_guide.h"
#include "screens/guide/guide.h"

namespace {

struct BotGame {
  int score = 0, fruit = 0, coins = 0, hintsShown = 0, seenBits = 0;
  int mostPoints = 0, mostCoins = 0;
  bool operator==(const BotGame& o) const {
    return score == o.score && fruit == o.fruit && coins == o.coins;
  }
};

/// 150 s of a bot game at 20 frames a second, from a fresh store with the
/// given hints already seen.
BotGame PlayBot(int seenBefore) {
  engine::RuntimeOptions options;
  options.seed = 5;
  options.headless = true;
  engine::Runtime runtime(options);
  if (seenBefore) runtime.prefs().SetInt(Guide::const_keyHintsSeen, seenBefore);
  GameSession session(runtime, BuildGameScene);
  session.SetDriver(std::make_unique<BotPlayer>(runtime.scene(), runtime.screen(), session.taps()));
  BotGame game;
  bool wasShowing = false;
  for (int frame = 0; frame < 3000; ++frame) {
    session.Step(0.05f);
    engine::Scene& scene = runtime.scene();
    if (const auto* points = scene.FindObjectOfType<content::FloatingPoints>())
      game.mostPoints = std::max(game.mostPoints, points->inFlight());
    if (const auto* flight = scene.FindObjectOfType<content::CoinFlight>())
      game.mostCoins = std::max(game.mostCoins, flight->inFlight());
    const auto* guide = scene.FindObjectOfType<FirstGameGuide>();
    const bool showing = guide && guide->showing();
    game.hintsShown += showing && !wasShowing;
    wasShowing = showing;
  }
  const GameManager* gm = GameManager::Instance();
  game.score = gm->Score();
  game.fruit = gm->fruit;
  game.coins = gm->coinLevel;
  game.seenBits = Guide::SeenBits(runtime.prefs());
  return game;
}

TEST(PlayFeedbackRunTest, TheGuideShowsEachHintOnceAndChangesNothingOfTheGame) {
  const BotGame fresh = PlayBot(0);
  const BotGame veteran = PlayBot((1 << kGuideHintCount) - 1);
  ASSERT_GT(fresh.score, 0);
  EXPECT_EQ(fresh, veteran) << fresh.score << " vs " << veteran.score;
  EXPECT_EQ(veteran.hintsShown, 0);
  // Every hint shown was stored, none twice; the moments a bot game meets.
  EXPECT_EQ(fresh.hintsShown, __builtin_popcount(fresh.seenBits));
  for (GuideHint hint : {GuideHint::FruitInReach, GuideHint::Bomb, GuideHint::Combo, GuideHint::Multiplier})
    EXPECT_TRUE(fresh.seenBits & (1 << static_cast<int>(hint))) << static_cast<int>(hint);
  // Several fruits of one jump float their points at once; a multiplied
  // jump sends a stream of coins.
  EXPECT_GE(fresh.mostPoints, 2);
  EXPECT_GE(fresh.mostCoins, 2);
}

}  // namespace
