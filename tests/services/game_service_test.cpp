/*
 * Checks that the static SetLeaderboardValue reaches the GameService on the hub and writes the
 * value to each entry of the given kind, duplicates included, leaving other kinds alone.
 */
#include "services/game_service.h"

#include <gtest/gtest.h>

#include "services/plugin_persistent.h"
#include "tests/support/test_scene.h"

namespace {

using namespace Kivo::NativePlugin;

TEST(GameServiceTest, SetLeaderboardValueSetsEveryEntryOfThatKindOnTheHub) {
  testing_support::TestScene t;
  engine::SceneObject& hubObject = t.scene.CreateObject("PluginPersistent");
  auto& service = hubObject.AddComponent<GameService>();
  hubObject.AddComponent<PluginPersistent>();
  service.Leaderboard = {{LeaderboardType::FRUIT_SLASHED, 0}, {LeaderboardType::HIGH_SCORE, 7},
                         {LeaderboardType::FRUIT_SLASHED, 0}};
  GameService::SetLeaderboardValue(LeaderboardType::FRUIT_SLASHED, 12);
  EXPECT_EQ(service.Leaderboard[0].value, 12);
  EXPECT_EQ(service.Leaderboard[2].value, 12);
  EXPECT_EQ(service.Leaderboard[1].value, 7);
  // A kind without an entry changes nothing and adds no value to the others: 7 and 12 stay.
  GameService::SetLeaderboardValue(LeaderboardType::TOTAL_SCORE, 99);  // no entry of that kind
  EXPECT_EQ(service.Leaderboard[1].value, 7);
  EXPECT_EQ(service.Leaderboard[0].value, 12);
}

}  // namespace
