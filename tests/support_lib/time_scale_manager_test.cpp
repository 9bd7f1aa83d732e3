/*
 * Checks that the time scale manager is one hosted component, named after its type, and that
 * asking it for 0.25 leaves the scale at 1.
 */
#include "support/time_scale_manager.h"

#include <gtest/gtest.h>

#include "tests/support/test_scene.h"

TEST(TimeScaleManagerTest, IsHostedOnceAndNeverChangesTheScale) {
  testing_support::TestScene t;
  Kivo::TimeScaleManager* manager = Kivo::TimeScaleManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager, Kivo::TimeScaleManager::Instance());
  EXPECT_EQ(manager->gameObject().name(), "Kivo.TimeScaleManager");
  manager->SetTimeScale(0.25f);  // its isPlaying flag is never set
  EXPECT_EQ(manager->TimeScale(), 1);
}
