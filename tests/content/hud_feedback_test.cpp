// The HUD's answers to coins and the multiplier: a stream of coins to the
// counter (one coin with reduced motion), and a ghost when the multiplier
// rises, not while it holds (none with reduced motion).
#include <gtest/gtest.h>

#include "content/feedback/coin_flight.h"
#include "content/feedback/multiplier_pulse.h"
#include "engine/ui/image.h"
#include "game/flow/game_manager.h"
#include "game/flow/motion_preference.h"
#include "screens/ui_manager.h"
#include "tests/support/game_scene_world.h"

namespace {

struct HudFeedbackTest : ::testing::TestWithParam<int>, testing_support::GameSceneWorld {
  void SetUp() override {
    t.prefs.SetInt(kReducedMotionKey, GetParam());
    t.scene.FindObjectOfType<UiManager>()->StartGamePlay();
    t.Run(2);
    gm = GameManager::Instance();
  }
  GameManager* gm = nullptr;
};

TEST_P(HudFeedbackTest, CoinsFlyToTheCounterAndTheGhostMarksEachRise) {
  const bool calm = GetParam() == 1;
  auto* flight = t.scene.FindObjectOfType<content::CoinFlight>();
  auto* pulse = t.scene.FindObjectOfType<content::MultiplierPulse>();
  ASSERT_NE(flight, nullptr);
  ASSERT_NE(pulse, nullptr);

  gm->xCoin = 2;
  gm->AddCoinLevel(2);  // 4 coins
  t.Run(1);
  EXPECT_EQ(flight->inFlight(), calm ? 1 : 4);
  EXPECT_TRUE(pulse->pulsing());
  EXPECT_EQ(pulse->ghost->gameObject().activeSelf(), !calm);
  t.RunSeconds(1);
  EXPECT_EQ(flight->inFlight(), 0);
  EXPECT_FALSE(pulse->pulsing());

  gm->AddCoinLevel(1);  // the multiplier holds
  t.Run(1);
  EXPECT_FALSE(pulse->pulsing());
  gm->xCoin = 3;
  t.Run(1);
  EXPECT_TRUE(pulse->pulsing());
  gm->xCoin = 0;  // the chain broke: the next x2 is a rise again
  t.RunSeconds(1);
  gm->xCoin = 2;
  t.Run(1);
  EXPECT_TRUE(pulse->pulsing());
}

INSTANTIATE_TEST_SUITE_P(ReducedMotion, HudFeedbackTest, ::testing::Values(0, 1));

}  // namespace
