// Where the "Link copied" note shows in the real scene: over no screen's
// title and none of the buttons that copy a link.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "screens/ui_kit/screen_note.h"
#include "screens/ui_manager.h"
#include "tests/support/game_scene_world.h"
#include "tests/support/ui_cover.h"

namespace {

struct ScreenNotePlaceTest : ::testing::Test, testing_support::GameSceneWorld {
  // Walks down from root one name at a time: "Panel/Title" looks up "Panel" and then "Title"
  // inside it. A name that is not found ends the walk, fails the test with the whole path and
  // gives an empty rectangle, so nothing is read through null.
  engine::Rect RectOf(engine::SceneObject& root, const char* path) {
    engine::SceneObject* object = &root;
    for (const char* part = path; object && *part;) {
      const char* end = part;
      while (*end && *end != '/') ++end;
      object = object->FindChild(std::string(part, end));
      // Steps over the slash, or stays on the terminating zero, which ends the loop.
      part = *end ? end + 1 : end;
    }
    EXPECT_NE(object, nullptr) << path;
    return object ? engine::UiRect(*object).screenRect() : engine::Rect{};
  }
};

TEST_F(ScreenNotePlaceTest, TheLinkCopiedNoteLeavesTheTitlesAndTheShareButtonsInSight) {
  t.RunSeconds(1);  // the screens' opening animation over
  ScreenNote& note = *t.scene.FindObjectOfType<ScreenNote>();
  note.Show("Link copied");
  // Measured once and compared with both screens, as the note is expected to keep its place when
  // the game-over screen opens.
  const engine::Rect shown = engine::UiRect(*note.panel).screenRect();
  engine::SceneObject& home = *t.scene.Find("HomeScreen");
  for (const char* path : {"Content/Logo", "Content/InviteButton", "Content/ShopButton", "Content/SoundButton"})
    EXPECT_FALSE(testing_support::Overlap(shown, RectOf(home, path))) << path;
  t.scene.FindObjectOfType<UiManager>()->GameOver();
  t.RunSeconds(1);
  engine::SceneObject& over = *t.scene.Find("GameOverScreen");
  for (const char* path : {"Panel/Title", "ShareButton"})
    EXPECT_FALSE(testing_support::Overlap(shown, RectOf(over, path))) << path;
}

}  // namespace
