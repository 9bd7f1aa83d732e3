// The coins of a rewarded video in the real scene: watched to its end, a
// "+50" flies from the reward offer into the bar towards the next shop item
// and goes.
#include "content/screens/reward_flight.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/ui_manager.h"
#include "services/service_events.h"
#include "tests/support/game_scene_world.h"

namespace {

struct RewardFlightTest : ::testing::Test, testing_support::GameSceneWorld {};

TEST_F(RewardFlightTest, AWatchedVideosCoinsFlyIntoTheNextItemBar) {
  t.scene.FindObjectOfType<UiManager>()->GameOver();
  t.RunSeconds(1);
  engine::SceneObject& over = *t.scene.Find("GameOverScreen");
  const engine::Vec2 from = engine::UiRect(*over.FindChild("RewardOffer")).canvasRect().Center();
  const engine::Vec2 to = engine::UiRect(*over.FindChild("Panel")->FindChild("NextItem")).canvasRect().Center();
  Kivo::NativePlugin::ServiceEvents::TriggerEvent(Kivo::NativePlugin::ServiceCallBackEvent::REWARD_SUCCESS);
  t.Run(1);
  engine::SceneObject* flyer = t.scene.Find("RewardCoinsFlight");
  ASSERT_NE(flyer, nullptr) << "nothing shows the reward";
  EXPECT_EQ(flyer->GetComponentInChildren<engine::Text>()->text, "+50");
  auto where = [flyer] { return engine::UiRect(*flyer).canvasRect().Center(); };
  EXPECT_NEAR(where().y, from.y, 60);
  t.RunSeconds(0.45f);
  EXPECT_GT(where().y, from.y + 100) << "on its way up";
  EXPECT_LT(where().y, to.y + 1);
  t.RunSeconds(0.4f);
  EXPECT_NEAR(where().x, to.x, 40);
  EXPECT_NEAR(where().y, to.y, 40);
  t.RunSeconds(0.3f);
  EXPECT_FALSE(flyer->activeSelf());
}

}  // namespace
