// The shop played by the real program: coins banked by the bot buy a hero
// and a place by clicks, the next game uses them, and both the purchases
// and the choice are still there at the next start.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::ReportOf;
using testing_support::RunLanecutter;

nlohmann::json RunGame(const testing_support::TempDir& dir, int frames, const std::string& args) {
  const auto r = RunLanecutter("--headless --dt 0.05 --frames " + std::to_string(frames) + " --data-dir " +
                               dir.path().string() + " --report - " + args);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return ReportOf(r);
}

TEST(ShopRunTest, CoinsFromTheBotBuyAHeroAndAPlaceThatTheNextGamesUse) {
  testing_support::TempDir dir;
  // One whole game of the bot banks its coins; power-ups slow the clock, so
  // a game takes longer than its 180 seconds.
  const auto earned = RunGame(dir, 4200, "--bot --seed 7");
  ASSERT_EQ(earned["gamesPlayed"], 1);
  const int coins = earned["coinTotal"].template get<int>();
  ASSERT_GE(coins, 300 + 500) << "the bot no longer earns the two prices in a game";
  EXPECT_EQ(earned["characterActive"], 0);
  EXPECT_EQ(earned["placeActive"], 0);

  std::ofstream(dir / "buy.txt") << "10 click ShopButton\n"
                                    "20 click BuyCharacter1\n"
                                    "30 click PopupOkButton\n"
                                    "40 click PlacesTab\n"
                                    "50 click BuyPlace1\n"
                                    "60 click ShopCloseButton\n"
                                    "80 click PlayButton\n";
  const auto bought = RunGame(dir, 120, "--script " + (dir / "buy.txt").string());
  EXPECT_EQ(bought["screen"], "play");
  EXPECT_EQ(bought["characterActive"], 1);
  EXPECT_EQ(bought["placeActive"], 1);
  EXPECT_EQ(bought["coinTotal"], coins - 300 - 500);

  std::ofstream(dir / "play.txt") << "20 click PlayButton\n";
  const auto next = RunGame(dir, 40, "--script " + (dir / "play.txt").string());
  EXPECT_EQ(next["screen"], "play");
  EXPECT_EQ(next["characterActive"], 1);
  EXPECT_EQ(next["placeActive"], 1);
  EXPECT_EQ(next["coinTotal"], coins - 300 - 500);
}

TEST(ShopRunTest, TooFewCoinsBuyNothing) {
  testing_support::TempDir dir;
  std::ofstream(dir / "buy.txt") << "10 click ShopButton\n20 click BuyCharacter1\n40 click ShopCloseButton\n"
                                    "60 click PlayButton\n";
  const auto r = RunGame(dir, 80, "--script " + (dir / "buy.txt").string());
  EXPECT_EQ(r["screen"], "play");
  EXPECT_EQ(r["characterActive"], 0);
  EXPECT_EQ(r["coinTotal"], 0);
}

}  // namespace
