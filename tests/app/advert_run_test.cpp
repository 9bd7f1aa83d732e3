// The adverts played by the real program on the house-advert network of the
// embedded backend: the interstitial at game over, skipped once it may be;
// the reward button's video watched to the end for coins; and no
// interstitial after "No adverts" has been bought. The home screen shows the
// newest game of the packed cross-promotion list.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ads/ads_controller.h"
#include "engine/io/sqlite_prefs.h"
#include "game/flow/game_manager.h"
#include "tests/support/backend_server.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::ReportOf;
using testing_support::RunLanecutter;

struct Played {
  std::string output;
  nlohmann::json report;
};

Played Play(const testing_support::TempDir& dir, int frames, const std::string& script,
            const std::string& configHome = {}) {
  std::ofstream(dir / "script.txt", std::ios::trunc) << script;
  const auto r = RunLanecutter("--headless --dt 0.05 --frames " + std::to_string(frames) + " --data-dir " +
                                   (dir / "data").string() + " --script " + (dir / "script.txt").string() +
                                   " --report -",
                               configHome);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return {r.output, ReportOf(r)};
}

size_t Count(const std::string& text, const std::string& fragment) {
  size_t n = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

// The game starts at frame 10 and its 180 s end at about frame 3610; the
// game-over advert comes half a second later and may be skipped after 5 s.
TEST(AdvertRunTest, TheGameOverAdvertIsSkippedAndTheRewardedVideoPaysItsCoins) {
  testing_support::TempDir dir;
  const Played run = Play(dir, 4060,
                          "10 click PlayButton\n"
                          "3680 click AdSkipButton\n"  // not skippable yet: no such button
                          "3730 click AdSkipButton\n"
                          "3760 click RewardButton\n");  // a 10-15 s video, watched to its end
  EXPECT_EQ(run.report["screen"], "gameover");
  EXPECT_EQ(run.report["gamesPlayed"], 1);
  EXPECT_EQ(run.report["adsShown"], (nlohmann::json{{"video", 1}, {"rewardedVideo", 1}})) << run.output;
  EXPECT_EQ(Count(run.output, "The ad was skipped before reaching the end."), 1u) << run.output;
  EXPECT_EQ(run.report["rewardsGranted"], 1);
  EXPECT_EQ(run.report["coinTotal"], 50) << "an idle game earns nothing; the video gives 50";

  // The next start: a rewarded video closed after its question gives nothing.
  const Played closed = Play(dir, 3800,
                             "10 click PlayButton\n"
                             "3730 click AdSkipButton\n"
                             "3760 click RewardButton\n"
                             "3770 click AdCloseButton\n"
                             "3775 click AdResumeButton\n"  // the video goes on
                             "3780 click AdCloseButton\n"
                             "3785 click AdCloseConfirmButton\n");
  EXPECT_EQ(closed.report["adsShown"], (nlohmann::json{{"video", 1}, {"rewardedVideo", 1}})) << closed.output;
  EXPECT_EQ(Count(closed.output, "The ad was skipped before reaching the end."), 2u) << closed.output;
  EXPECT_EQ(Count(closed.output, "No active object"), 0u) << closed.output;
  EXPECT_EQ(closed.report["rewardsGranted"], 0);
  EXPECT_EQ(closed.report["coinTotal"], 50);
}

TEST(AdvertRunTest, AnAdvertOnAWideWindowStandsOnTheGamesBackdropNotBetweenBlackBars) {
  // A small window keeps the offscreen drawing of the whole game quick; the
  // frame time is the longest a frame may take, so the game ends at frame 1810.
  testing_support::TempDir dir;
  std::ofstream(dir / "script.txt") << "10 click PlayButton\n";
  const auto shot = dir / "advert.png";
  const auto r = RunLanecutter("--headless --dt 0.1 --frames 1830 --size 320x180 --data-dir " +
                               (dir / "data").string() + " --script " + (dir / "script.txt").string() +
                               " --screenshot " + shot.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(picture, nullptr);
  auto brightness = [picture](int x, int y) {
    const auto* p = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
    return p[0] + p[1] + p[2];
  };
  EXPECT_GT(brightness(145, 100), 550) << "the advert's light sky in the middle";
  for (int x : {25, 295}) EXPECT_GT(brightness(x, 75), 250) << "the place's evening sky in the margin at " << x;
  SDL_FreeSurface(picture);
}

TEST(AdvertRunTest, AfterBuyingNoAdvertsNoInterstitialShowsButRewardsStayOnOffer) {
  testing_support::TempDir dir;
  {
    engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir / "data");
    prefs.SetInt(GameManager::const_keyCoinTotal, 2000);
  }
  const Played run = Play(dir, 3700,
                          "10 click ShopButton\n"
                          "30 click BuyNoAds\n"
                          "40 click ShopCloseButton\n"
                          "60 click PlayButton\n"
                          "3680 click RewardButton\n");
  EXPECT_EQ(run.report["gamesPlayed"], 1);
  EXPECT_EQ(run.report["adsShown"], (nlohmann::json{{"rewardedVideo", 1}})) << run.output;
  EXPECT_EQ(run.report["coinTotal"], 500);
  EXPECT_EQ(Count(run.output, "ShowAds!"), 1u) << "the game-over entry still fires and stops at the flag";
  EXPECT_EQ(run.report["crossPromo"], "https://kivo.games/comet-courier") << "the newest game, shown while home was up";
  engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir / "data");
  EXPECT_EQ(prefs.GetInt(Kivo::NativePlugin::AdsController::const_RemoveAds), 1);
}

TEST(AdvertRunTest, TheAdvertsComeFromAnHttpBackendToo) {
  testing_support::TempDir dir;
  testing_support::BackendServer server({"--db", (dir / "backend.db").string()});
  ASSERT_TRUE(server.ok()) << server.process().output();
  std::filesystem::create_directories(dir / "config" / "lanecutter");
  std::ofstream(dir / "config" / "lanecutter" / "services.json") << R"({"backend": ")" << server.url() << R"("})";
  // Headless frames take microseconds and the pictures come over the wire, so
  // home stays up for many frames before the game starts.
  const Played run = Play(dir, 103740, "100000 click PlayButton\n103730 click AdSkipButton\n", (dir / "config").string());
  EXPECT_EQ(run.report["adsShown"], (nlohmann::json{{"video", 1}})) << run.output;
  EXPECT_EQ(Count(run.output, "The ad was skipped before reaching the end."), 1u) << run.output;
  EXPECT_EQ(Count(run.output, "House adverts"), 0u) << run.output;
}

}  // namespace
