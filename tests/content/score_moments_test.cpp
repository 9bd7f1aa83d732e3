// The game-over panel's score counts up and a new best gets its moment, in
// the whole game scene.
#include <gtest/gtest.h>

#include <optional>

#include "content/feedback/new_best_moment.h"
#include "content/feedback/score_count_up.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "game/flow/motion_preference.h"
#include "screens/ui_manager.h"
#include "tests/support/game_scene_world.h"

namespace {

struct ScoreMomentsTest : ::testing::Test, testing_support::GameSceneWorld {};

TEST_F(ScoreMomentsTest, TheScoreCountsUpAndOnlyANewBestIsCelebrated) {
  struct Case {
    std::optional<int> best;
    int reducedMotion;
    bool celebrated;
    bool stars;
  };
  // With no best stored or a best of 100, the 500 points scored below are a new best; against 900
  // they are not. The last case is a new best under reduced motion, which still counts as
  // celebrated but sends out no stars.
  const Case cases[] = {{std::nullopt, 0, true, true}, {100, 0, true, true}, {900, 0, false, false},
                        {100, 1, true, false}};
  UiManager* ui = t.scene.FindObjectOfType<UiManager>();
  ASSERT_NE(ui, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.best.value_or(-1));
    // The preferences outlive each case, so the first case has to delete the key to stand for a
    // player without any best.
    if (c.best) t.prefs.SetInt(UiManager::const_keyBestScore, *c.best);
    else t.prefs.DeleteKey(UiManager::const_keyBestScore);
    t.prefs.SetInt(kReducedMotionKey, c.reducedMotion);
    ui->StartGamePlay();
    t.Run(2);
    GameManager::Instance()->AddScore(500);
    t.Run(2);
    ui->GameOver();
    auto* count = t.scene.FindObjectOfType<content::ScoreCountUp>();
    auto* moment = t.scene.FindObjectOfType<content::NewBestMoment>();
    ASSERT_NE(count, nullptr);
    ASSERT_NE(moment, nullptr);
    t.Run(30);  // half a second of the count
    const int midway = std::stoi(count->label->text);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 500);
    EXPECT_FALSE(moment->celebrated());
    // Seventy frames after the game over the count must have landed on the exact score, and only
    // then may the moment begin.
    t.Run(40);
    EXPECT_EQ(count->label->text, "500");
    EXPECT_EQ(moment->celebrated(), c.celebrated);
    bool starsOut = false;
    // Empty slots in the list are skipped, and one active star is enough.
    for (const auto& star : moment->stars) starsOut |= star && star->gameObject().activeSelf();
    EXPECT_EQ(starsOut, c.stars);
    // The next case plays in the same scene, so this one goes back home first.
    ui->BackHome();
    t.Run(70);
  }
}

}  // namespace
