/*
 * Checks that a hub component, reached through a static accessor, hands out the service components
 * on its own scene object. HubScene builds that object, and each test loads it through the
 * fixture's TestScene before using the hub. A second load must leave the first hub in charge, and
 * a value set through a static GameService call must land in the hub's own service.
 */
#include "services/plugin_persistent.h"

#include <gtest/gtest.h>

#include "tests/support/test_scene.h"

namespace {

using namespace Kivo::NativePlugin;

struct PluginPersistentTest : ::testing::Test {
  testing_support::TestScene t;

  /// The hub's scene as the editor makes it: services first, the hub wakes
  /// once the whole object is built.
  static void HubScene(engine::Scene& scene) {
    // The scope spans all four AddComponent calls because the hub is added before the services it
    // has to find.
    engine::Scene::BuildScope scope(scene);
    engine::SceneObject& object = scene.CreateObject("PluginPersistent");
    object.AddComponent<PluginPersistent>();
    object.AddComponent<GameService>();
    object.AddComponent<NativeIntegrate>();
    object.AddComponent<SocialLogin>();
  }
};

TEST_F(PluginPersistentTest, TheHubHandsOutTheServicesOnItsObjectAndLeavesTheOthersEmpty) {
  // The instance is static state, so this also relies on no hub being left over from another test
  // in the same process.
  EXPECT_EQ(PluginPersistent::Instance(), nullptr);  // never made on demand
  t.scene.Load(HubScene);
  PluginPersistent* hub = PluginPersistent::Instance();
  ASSERT_NE(hub, nullptr);
  engine::SceneObject& object = hub->gameObject();
  EXPECT_EQ(hub->Get_GameService(), object.GetComponent<GameService>());
  EXPECT_EQ(hub->Get_NativeIntegrate(), object.GetComponent<NativeIntegrate>());
  EXPECT_EQ(hub->Get_SocialLogin(), object.GetComponent<SocialLogin>());
  EXPECT_NE(hub->Get_GameService(), nullptr);
  // HubScene adds no such component, so the getter has to report null instead of creating one.
  EXPECT_EQ(hub->Get_MyLeaderboard(), nullptr);
}

TEST_F(PluginPersistentTest, LoadingTheHubsSceneAgainKeepsTheFirstHubAndItsServices) {
  t.scene.Load(HubScene);
  PluginPersistent* first = PluginPersistent::Instance();
  GameService* service = first->Get_GameService();
  t.scene.Load(HubScene);
  // The counts below are taken after one frame has run on the reloaded scene.
  t.Run(1);
  EXPECT_EQ(PluginPersistent::Instance(), first);
  EXPECT_EQ(first->Get_GameService(), service);
  // The second hub's object went with every service on it.
  EXPECT_EQ(t.scene.FindObjectsOfType<PluginPersistent>().size(), 1u);
  EXPECT_EQ(t.scene.FindObjectsOfType<GameService>().size(), 1u);
}

TEST_F(PluginPersistentTest, GameOverValuesReachTheHubsGameService) {
  t.scene.Load(HubScene);
  GameService* service = PluginPersistent::Instance()->Get_GameService();
  // Only types listed here can take a value: 12 goes to index 1 by its type, and HIGH_SCORE at
  // index 0 keeps its 0.
  service->Leaderboard = {{LeaderboardType::HIGH_SCORE, 0}, {LeaderboardType::FRUIT_SLASHED, 0}};
  GameService::SetLeaderboardValue(LeaderboardType::FRUIT_SLASHED, 12);
  GameService::SetLeaderboardValue(LeaderboardType::HIGH_COMBO, 5);  // no such entry: nothing
  EXPECT_EQ(service->Leaderboard[0].value, 0);
  EXPECT_EQ(service->Leaderboard[1].value, 12);
}

}  // namespace
