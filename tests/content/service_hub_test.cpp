// The game scene's service hub: its services with their settings, and the
// game over reaching the game service.
#include "content/service_hub.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/flow/game_manager.h"
#include "screens/ui_manager.h"
#include "services/plugin_persistent.h"
#include "tests/support/game_scene_world.h"

namespace {

using namespace Kivo::NativePlugin;

struct ServiceHubTest : ::testing::Test, testing_support::GameSceneWorld {};

TEST_F(ServiceHubTest, TheSceneHubCarriesItsServicesAndTheLinksOfThePackedSettings) {
  PluginPersistent* hub = PluginPersistent::Instance();
  ASSERT_NE(hub, nullptr);
  ASSERT_NE(hub->Get_GameService(), nullptr);
  EXPECT_NE(hub->Get_SocialLogin(), nullptr);
  NativeIntegrate* links = hub->Get_NativeIntegrate();
  ASSERT_NE(links, nullptr);
  // Default-constructed settings hold the built-in links, which the hub in the scene must carry
  // too.
  const ServicesSettings builtIn;
  EXPECT_EQ(links->linkRateAndroid, builtIn.rateLink);
  EXPECT_EQ(links->linkMoreGameAndroid, builtIn.moreGamesLink);
  for (const char* name : {"RateButton", "MoreGamesButton"}) {
    engine::SceneObject* object = t.scene.Find(name);
    ASSERT_NE(object, nullptr) << name;
    // Checks only that something is attached to the button; invoking it is left out.
    EXPECT_FALSE(object->GetComponent<engine::Button>()->onClick.Empty()) << name;
  }
}

TEST_F(ServiceHubTest, AGameOverReportsTheFinalScoreAndRecordsScoreAndFruits) {
  // Play starts through the real button, and the score and fruits are set after two frames so that
  // the start of the game cannot reset them.
  t.scene.Find("PlayButton")->GetComponent<engine::Button>()->onClick.Invoke();
  t.Run(2);
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  gm->AddScore(340);
  gm->fruit = 17;
  t.scene.FindObjectOfType<UiManager>()->GameOver();
  t.Run(2);

  // Exactly one line: a game over that reported its score twice would fail here.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "ReportScore!!--340"), 1u);
  // The score is also kept in the preferences as the best one online.
  EXPECT_EQ(t.prefs.GetInt(GameService::const_keyBestOnline), 340);
  const std::vector<Leaderboards>& boards = PluginPersistent::Instance()->Get_GameService()->Leaderboard;
  // Both boards are read by index below, so their number is asserted first. The order counts too:
  // the high score comes before the fruits.
  ASSERT_EQ(boards.size(), 2u);
  EXPECT_EQ(boards[0].name, LeaderboardType::HIGH_SCORE);
  EXPECT_EQ(boards[0].value, 340);
  EXPECT_EQ(boards[1].name, LeaderboardType::FRUIT_SLASHED);
  EXPECT_EQ(boards[1].value, 17);
}

}  // namespace
