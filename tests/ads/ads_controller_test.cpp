// The ads controller on a stand-in network: which service event shows which
// advert, the ad-removal flag, rewarded videos and their reward.
#include "ads/ads_controller.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "ads/ads_button.h"
#include "ads/second_ad_network.h"
#include "ads/banner_ad_network.h"
#include "ads/reward_coins.h"
#include "ads/video_ads.h"
#include "engine/core/log.h"
#include "game/flow/game_manager.h"
#include "services/plugin_persistent.h"
#include "services/service_events.h"
#include "tests/ads/scripted_video_sdk.h"
#include "tests/support/test_scene.h"

namespace {

using namespace Kivo::NativePlugin;
using engine::LogLevel;

// The pointers stay null until Build fills them, so a test calls Build before it uses them.
// Preferences that the controller reads at creation must be set earlier still.
struct AdsControllerTest : ::testing::Test {
  testing_support::TestScene t;
  testing_support::ScriptedVideoSdk sdk;
  AdsController* controller = nullptr;
  AdsButton* button = nullptr;
  GameManager* gm = nullptr;

  /// The hub with the controller, its wrappers on the stand-in network, a
  /// reward of 50 coins and a game manager; `entries` fills the controller's list.
  void Build(const std::function<void(AdsController&)>& entries) {
    t.scene.Load([&](engine::Scene& scene) {
      // The network, game id and entries are assigned after AddComponent, yet the tests expect
      // start-up to have used them. The scope spans the whole construction, and the assignments
      // must stay inside it.
      engine::Scene::BuildScope scope(scene);
      gm = &scene.CreateObject("GameManager").AddComponent<GameManager>();
      engine::SceneObject& object = scene.CreateObject("PluginPersistent");
      object.AddComponent<VideoAds>().sdk = &sdk;
      object.AddComponent<BannerAdNetwork>().fullBanner.sdk = &sdk;
      object.AddComponent<SecondAdNetwork>();
      controller = &object.AddComponent<AdsController>();
      controller->sdk = &sdk;
      controller->gameId = "lanecutter";
      entries(*controller);
      object.AddComponent<RewardCoins>().coins = 50;
      object.AddComponent<PluginPersistent>();
      button = &scene.CreateObject("Button").AddComponent<AdsButton>();
    });
  }
  // Has the signature Build expects, so tests pass it directly as the usual single-entry setup.
  static void GameOverEntry(AdsController& c) { c.eventAds.emplace_back(ServiceEvent::GAMEOVER, TypeAds::BannerNetworkInterstitial); }
  void GameOver() { ServiceEvents::TriggerEventService(ServiceEvent::GAMEOVER); }
};

// Uses a scene of its own, because Build puts the advert components on the hub's object. Get has
// to answer null for a component that is absent.
TEST(AdvertHubTest, AHubWithoutAdvertsHandsOutNone) {
  testing_support::TestScene t;
  t.scene.Load([](engine::Scene& scene) { scene.CreateObject("PluginPersistent").AddComponent<PluginPersistent>(); });
  const PluginPersistent* hub = PluginPersistent::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->Get<AdsController>(), nullptr);
  EXPECT_EQ(hub->Get<BannerAdNetwork>(), nullptr);
  EXPECT_EQ(hub->Get<VideoAds>(), nullptr);
  EXPECT_EQ(hub->Get<SecondAdNetwork>(), nullptr);
}

// The controller is compared by address because the fixture keeps its pointer; the wrappers are
// only checked for presence.
TEST_F(AdsControllerTest, TheHubHandsOutTheAdvertsOnItsObject) {
  Build(GameOverEntry);
  const PluginPersistent* hub = PluginPersistent::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->Get<AdsController>(), controller);
  EXPECT_NE(hub->Get<BannerAdNetwork>(), nullptr);
  EXPECT_NE(hub->Get<VideoAds>(), nullptr);
  EXPECT_NE(hub->Get<SecondAdNetwork>(), nullptr);
}

TEST_F(AdsControllerTest, AMissingFlagIsStoredAsZeroAndTheGameOverEntryShowsTheInterstitial) {
  sdk.ready = {{"video", true}};
  Build(GameOverEntry);
  EXPECT_EQ(sdk.initialized, std::vector<std::string>{"lanecutter"});
  EXPECT_TRUE(t.prefs.HasKey(AdsController::const_RemoveAds));
  EXPECT_EQ(t.prefs.GetInt(AdsController::const_RemoveAds), 0);
  // Capture starts after Build, so the counts cover only the game over and the end of the advert.
  engine::Log::Capture log;
  GameOver();
  EXPECT_EQ(sdk.placements(), std::vector<std::string>{"video"});
  EXPECT_EQ(log.Count(LogLevel::Info, "ShowAds!"), 1u);
  EXPECT_EQ(log.Count(LogLevel::Info, "BannerNetworkInterstitial!"), 1u);
  // End returns true because the interstitial has a result handler, and that handler writes the
  // error line checked next.
  EXPECT_TRUE(sdk.End(ShowResult::Failed));
  EXPECT_EQ(log.Count(LogLevel::Error, "The ad failed to be shown."), 1u);
}

TEST_F(AdsControllerTest, TheStoredFlagStopsEventAdvertsButNotTheRewardedButton) {
  // Stored before Build, since the controller reads the flag when it is created.
  t.prefs.SetInt(AdsController::const_RemoveAds, 1);
  sdk.ready = {{"video", true}, {"rewardedVideo", true}};
  Build(GameOverEntry);
  EXPECT_TRUE(controller->disableAds());
  // Both placements are ready, so an empty show list here comes from the flag and not from a
  // missing advert.
  GameOver();
  EXPECT_TRUE(sdk.shows.empty());
  button->ButtonCall("ShowRewardVideoAds");
  EXPECT_EQ(sdk.placements(), std::vector<std::string>{"rewardedVideo"});
}

TEST_F(AdsControllerTest, DisableAdsIsStoredAndStopsTheNextGameOversAdvert) {
  sdk.ready = {{"video", true}};
  Build(GameOverEntry);
  // Called on the running controller: the change has to reach the preferences and also stop the
  // next event without a rebuild.
  controller->DisableAds();
  EXPECT_EQ(t.prefs.GetInt(AdsController::const_RemoveAds), 1);
  GameOver();
  EXPECT_TRUE(sdk.shows.empty());
}

TEST_F(AdsControllerTest, OnlyAStoredOneSwitchesAdvertsOff) {
  // Any value other than 1 leaves adverts on. A 2 also shows that creation writes the default only
  // when the key is missing, as the stored value is not reset to 0.
  t.prefs.SetInt(AdsController::const_RemoveAds, 2);
  Build(GameOverEntry);
  EXPECT_FALSE(controller->disableAds());
  EXPECT_EQ(t.prefs.GetInt(AdsController::const_RemoveAds), 2) << "the flag is only read at creation";
}

TEST_F(AdsControllerTest, TwoGameOverEntriesEachShowOnlyWhenTheirPlacementIsReadyAskedAfresh) {
  Build([](AdsController& c) {
    c.eventAds.emplace_back(ServiceEvent::GAMEOVER, TypeAds::BannerNetworkInterstitial);
    c.eventAds.emplace_back(ServiceEvent::GAMEOVER, TypeAds::RewardVideoNetwork);
  });
  struct Case {
    bool video, rewarded;
    std::vector<std::string> shown;
  };
  // The four cases cover each combination of readiness. With both ready, the shows follow the
  // order of the entries; with only the rewarded placement ready, the first entry shows nothing
  // and the second still runs.
  for (const Case& c : {Case{true, true, {"video", "rewardedVideo"}}, Case{false, true, {"rewardedVideo"}},
                        Case{true, false, {"video"}}, Case{false, false, {}}}) {
    // One controller serves all the cases, so the earlier shows are cleared. Readiness changes
    // after Build, which would fail if the controller remembered an earlier answer.
    sdk.shows.clear();
    sdk.ready = {{"video", c.video}, {"rewardedVideo", c.rewarded}};
    GameOver();
    // The two flags are printed on failure, so "01" means that only the rewarded placement was
    // ready.
    EXPECT_EQ(sdk.placements(), c.shown) << c.video << c.rewarded;
  }
}

TEST_F(AdsControllerTest, KindsThatReachEmptyOperationsShowNothingAndLogOnlyShowAds) {
  sdk.ready = {{"video", true}, {"rewardedVideo", true}};
  Build([](AdsController& c) {
    for (TypeAds kind : {TypeAds::BannerNetworkShowBanner, TypeAds::BannerNetworkHideBanner, TypeAds::SecondNetworkInterstitial,
                         TypeAds::SecondNetworkRewardVideo})
      c.eventAds.emplace_back(ServiceEvent::GAMEOVER, kind);
  });
  engine::Log::Capture log;
  GameOver();
  EXPECT_TRUE(sdk.shows.empty());
  // One line for each of the four entries. A kind that really shows something adds a line of its
  // own, as the interstitial does with "BannerNetworkInterstitial!".
  ASSERT_EQ(log.Lines().size(), 4u);
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text, "ShowAds!");
}

TEST_F(AdsControllerTest, AnEntryListensOnlyToItsOwnEvent) {
  sdk.ready = {{"video", true}};
  Build([](AdsController& c) { c.eventAds.emplace_back(ServiceEvent::HOME, TypeAds::NetworkVideo); });
  // The placement is ready, so the game over shows nothing only because the entry is bound to
  // HOME; the HOME event that follows proves the entry itself works.
  GameOver();
  EXPECT_TRUE(sdk.shows.empty());
  ServiceEvents::TriggerEventService(ServiceEvent::HOME);
  ASSERT_EQ(sdk.placements(), std::vector<std::string>{"video"});
  EXPECT_FALSE(sdk.End(ShowResult::Finished)) << "the network video has no result handler";
}

TEST_F(AdsControllerTest, AnUnsupportedNetworkIsNotInitialisedButStillAskedBeforeEveryShow) {
  sdk.supported = false;
  Build(GameOverEntry);
  EXPECT_TRUE(sdk.initialized.empty());
  // No placement was marked ready, so nothing is shown; the readiness counter tells that the
  // network was still asked.
  GameOver();
  EXPECT_TRUE(sdk.shows.empty());
  EXPECT_GT(sdk.readinessAsked, 0);
}

TEST_F(AdsControllerTest, RewardedVideosFromEveryButtonNameGiveCoinsOnlyWhenWatchedToTheEnd) {
  sdk.ready = {{"rewardedVideo", true}};
  Build(GameOverEntry);
  EXPECT_TRUE(AdsController::CheckRewardVideoReally());
  RewardCoins* reward = t.scene.FindObjectOfType<RewardCoins>();
  // All three names lead to the same placement, including the one that mentions the second
  // network, while the controller keeps its default reward setting.
  for (const char* name : {"ShowRewardVideo", "ShowRewardVideoAds", "ShowRewardSecondNetwork"}) {
    sdk.shows.clear();
    button->ButtonCall(name);
    EXPECT_EQ(sdk.placements(), std::vector<std::string>{"rewardedVideo"}) << name;
  }
  const int before = gm->coinTotal;
  engine::Log::Capture log;
  // Both results are sent to the show left by the last pass of the loop. The skipped one must
  // leave the coins as they were, and the handler must still be there for the finished one.
  ASSERT_TRUE(sdk.End(ShowResult::Skipped));
  EXPECT_EQ(log.Count(LogLevel::Info, "The ad was skipped before reaching the end."), 1u);
  EXPECT_EQ(gm->coinTotal, before);
  ASSERT_TRUE(sdk.End(ShowResult::Finished));
  EXPECT_EQ(gm->coinTotal, before + 50);
  EXPECT_EQ(log.Count(LogLevel::Info, "Rewarded video watched: +50 coins"), 1u);
  // The new total is written to the preferences along with the reward, not at some later save.
  EXPECT_EQ(t.prefs.GetInt(GameManager::const_keyCoinTotal), before + 50);
  EXPECT_EQ(reward->rewardsGranted(), 1);
  button->ButtonCall("showrewardvideo");  // names are exact
  // The one show is still the one from the loop, so the misspelt name added none.
  EXPECT_EQ(sdk.shows.size(), 1u);
}

TEST_F(AdsControllerTest, TheRewardSaturatesTheCoinBank) {
  sdk.ready = {{"rewardedVideo", true}};
  Build(GameOverEntry);
  // Leaves room for 47 coins, so a reward of 50 would overflow by 3. The bank has to stop at
  // INT_MAX, and the log reports 47.
  gm->coinTotal = INT_MAX - 47;
  engine::Log::Capture log;
  button->ButtonCall("ShowRewardVideo");
  ASSERT_TRUE(sdk.End(ShowResult::Finished));
  EXPECT_EQ(gm->coinTotal, INT_MAX);
  // The log says what the bank took, not the reward offered.
  EXPECT_EQ(log.Count(LogLevel::Info, "Rewarded video watched: +47 coins (the coin bank is full)"), 1u);
  EXPECT_EQ(log.Count(LogLevel::Info, "+50 coins"), 0u);
  // The bank is now full, so a second watched video adds 0 coins but still writes its line.
  button->ButtonCall("ShowRewardVideo");
  ASSERT_TRUE(sdk.End(ShowResult::Finished));
  EXPECT_EQ(log.Count(LogLevel::Info, "Rewarded video watched: +0 coins (the coin bank is full)"), 1u);
}

TEST_F(AdsControllerTest, WithTheSecondNetworkForRewardsTheButtonDoesNothing) {
  sdk.ready = {{"rewardedVideo", true}};
  // The placement is ready, so the reward setting alone makes the check answer false and keeps the
  // button from showing anything.
  Build([](AdsController& c) { c.rewardAds = TypeRewardAds::SecondNetwork; });
  EXPECT_FALSE(AdsController::CheckRewardVideoReally());
  button->ButtonCall("ShowRewardVideo");
  EXPECT_TRUE(sdk.shows.empty());
}

TEST_F(AdsControllerTest, AWatchedInterstitialAlsoRaisesTheReward) {
  sdk.ready = {{"video", true}};
  Build(GameOverEntry);
  GameOver();
  // The reward hangs on the finished result, not on the rewarded placement: this show used
  // "video". An entry of kind NetworkVideo uses that placement too, but has no result handler.
  ASSERT_TRUE(sdk.End(ShowResult::Finished));
  EXPECT_EQ(t.scene.FindObjectOfType<RewardCoins>()->rewardsGranted(), 1);
}

}  // namespace
