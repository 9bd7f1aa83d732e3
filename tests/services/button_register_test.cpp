// The service buttons: operations called by exact name, the links they
// open, and buttons whose service is not on the hub.
#include "services/button_register.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_button.h"
#include "engine/core/log.h"
#include "engine/io/asset_root.h"
#include "engine/io/resources.h"
#include "engine/platform/application.h"
#include "engine/platform/link_opener.h"
#include "engine/ui/button.h"
#include "services/native_button.h"
#include "services/native_integrate.h"
#include "services/plugin_persistent.h"
#include "services/service_button.h"
#include "tests/support/test_scene.h"

namespace {

using Kivo::NativePlugin::NativeIntegrate;

// The Android links are distinct values, so the list of opened links shows which operation ran and
// in which order.
constexpr const char* kRate = "https://store.example/rate";
constexpr const char* kMore = "https://store.example/more";

struct ButtonRegisterTest : ::testing::Test {
  engine::Log::Capture log;
  testing_support::TestScene t;
  engine::RecordingLinkOpener links;
  engine::Resources resources{engine::AssetRoot()};
  // Members are initialised in declaration order, and app is built from links and resources, so
  // both have to stay declared above it.
  engine::Application app{links, resources};
  NativeIntegrate* native = nullptr;

  ButtonRegisterTest() {
    t.scene.Provide(&app);
    native = &t.scene.CreateObject("Links").AddComponent<NativeIntegrate>();
    native->linkRateAndroid = kRate;
    native->linkMoreGameAndroid = kMore;
    // The iOS links differ from the Android ones, so a test that expects kRate or kMore also fails
    // when the link of the other platform is opened.
    native->linkRateIos = "https://store.example/ios-rate";
    native->linkMoreGameIos = "https://store.example/ios-more";
  }
  std::vector<std::string> Opened() const { return links.opened(); }
};

// Each case pairs a text with the links it may open. Different case, a trailing space, a plural,
// the empty text and the names of other methods such as Awake have to open nothing, so the match
// is on the whole text.
TEST_F(ButtonRegisterTest, ButtonCallRunsOnlyTheOperationOfExactlyThatName) {
  const struct {
    const char* name;
    std::vector<std::string> opened;
  } cases[] = {
      {"Rate", {kRate}},  {"MoreGame", {kMore}}, {"rate", {}},   {"RATE", {}}, {"Rate ", {}},
      {"MoreGames", {}},  {"ButtonCall", {}},    {"", {}},       {"Awake", {}},
  };
  for (const auto& c : cases) {
    // Without this, the links opened by earlier cases would be compared with the expectation of
    // the current one.
    links.Clear();
    native->ButtonCall(c.name);
    EXPECT_EQ(Opened(), c.opened) << "'" << c.name << "'";
  }
  EXPECT_EQ(log.Lines().size(), 0u);  // names that match nothing log nothing
}

TEST_F(ButtonRegisterTest, AButtonsClickCallsButtonCallWithItsWiredName) {
  auto& button = t.scene.CreateObject("RateButton").AddComponent<engine::Button>();
  // MoreGame is wired before Rate, and the expected list has the same order, so the listeners must
  // run in the order they were added.
  ASSERT_TRUE(button.onClick.AddListener(native, "ButtonCall", "MoreGame"));
  ASSERT_TRUE(button.onClick.AddListener(native, "ButtonCall", "Rate"));
  EXPECT_FALSE(button.onClick.AddListener(native, "Rate", "x"));  // Rate takes no text
  button.onClick.Invoke();
  EXPECT_EQ(Opened(), (std::vector<std::string>{kMore, kRate}));
  // Removal has to match the argument as well as the method: the Rate listener stays, so the
  // second click adds one more kRate and the list grows from two links to three.
  button.onClick.RemoveListener(native, "ButtonCall", "MoreGame");
  button.onClick.Invoke();
  EXPECT_EQ(Opened(), (std::vector<std::string>{kMore, kRate, kRate}));
}

TEST_F(ButtonRegisterTest, AnEmptyRateLinkIsHandedOnAndRefusedByTheOpenerAlone) {
  native->linkRateAndroid.clear();
  native->Rate();
  EXPECT_TRUE(Opened().empty());
  // One line in total means that Rate itself adds no message next to the opener's error.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Link not opened (the link is empty)"), 1u);
}

TEST_F(ButtonRegisterTest, TheStoreButtonOpensTheGamesOwnPageForRateAndMoreGame) {
  auto& store = t.scene.CreateObject("Store").AddComponent<Kivo::NativeButton>();
  store.linkStore = "https://store.example/lanecutter";
  store.ButtonCall("Rate");
  store.ButtonCall("MoreGame");
  // Both names lead to linkStore, so the same address is expected twice; the log line RATE!! is
  // likewise written for MoreGame.
  EXPECT_EQ(Opened(), (std::vector<std::string>(2, "https://store.example/lanecutter")));
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "RATE!!"), 2u);
  EXPECT_EQ(store.NativeIngr(), nullptr);  // no hub in this scene
}

TEST_F(ButtonRegisterTest, ButtonsWhoseServiceIsNotOnTheHubDoNothing) {
  auto& object = t.scene.CreateObject("Buttons");
  auto& ads = object.AddComponent<AdsButton>();
  auto& service = object.AddComponent<Kivo::ServiceButton>();
  // First without any hub, then with a hub that carries neither service.
  for (int round = 0; round < 2; ++round) {
    for (const char* name : {"ShowRewardVideo", "ShowRewardVideoAds", "ShowRewardSecondNetwork"}) ads.ButtonCall(name);
    for (const char* name : {"ShowLeaderBoard", "ShowAchievements"}) service.ButtonCall(name);
    EXPECT_EQ(service.Service(), nullptr);
    // The hub is added at the end of the first round, so round 0 runs without a hub and round 1
    // with one that has neither service.
    if (round == 0) t.scene.CreateObject("PluginPersistent").AddComponent<Kivo::NativePlugin::PluginPersistent>();
  }
  // If the hub had not registered itself, the second round would merely have repeated the first
  // and proved nothing more.
  ASSERT_NE(Kivo::NativePlugin::PluginPersistent::Instance(), nullptr);
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(log.Lines().size(), 0u);
}

}  // namespace
