// The scene's session: one value of each type, made on first use, kept
// through scene loads, and destroyed with its scene after the scene's
// objects; no two scenes share one.
#include "engine/scene/scene_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "tests/support/test_scene.h"

namespace {

struct Tally {
  int count = 0;
  std::string label;
};

struct Other {
  double value = 0;
};

std::vector<std::string> journal;

/// Records its own destruction, to show when the session lets go of it.
struct Witness {
  ~Witness() { journal.push_back("~Witness"); }
};

/// Reads the session as its object is destroyed.
class SessionReader : public engine::Behaviour {
 public:
  void OnDestroy() override {
    journal.push_back("OnDestroy count=" + std::to_string(scene().session().Get<Tally>().count));
  }
};

struct SceneSessionTest : ::testing::Test {
  void SetUp() override { journal.clear(); }
};

TEST_F(SceneSessionTest, AValueIsMadeFreshOnFirstUseAndStaysAtItsAddressThroughOtherSlotsAndLoads) {
  testing_support::TestScene t;
  Tally& tally = t.scene.session().Get<Tally>();
  EXPECT_EQ(tally.count, 0);
  EXPECT_EQ(tally.label, "");
  tally.count = 5;
  t.scene.session().Get<Other>().value = 2.5;
  t.scene.Load([](engine::Scene&) {});
  EXPECT_EQ(&t.scene.session().Get<Tally>(), &tally);
  EXPECT_EQ(t.scene.session().Get<Tally>().count, 5);
  EXPECT_EQ(t.scene.session().Get<Other>().value, 2.5);
}

TEST_F(SceneSessionTest, AReadOfASlotNeverMadeSeesAFreshValueAndMakesNone) {
  testing_support::TestScene t;
  const engine::Scene& reader = t.scene;
  EXPECT_EQ(reader.session().Get<Tally>().count, 0);
  t.scene.session().Get<Tally>().count = 3;
  EXPECT_EQ(reader.session().Get<Tally>().count, 3);
  EXPECT_EQ(&reader.session().Get<Tally>(), &t.scene.session().Get<Tally>());
}

TEST_F(SceneSessionTest, NoTwoScenesShareStateAndAFreshSceneKeepsNothingOfAnEndedOne) {
  {
    testing_support::TestScene first;
    first.scene.session().Get<Tally>() = {7, "first"};
    {
      testing_support::TestScene nested;
      EXPECT_EQ(nested.scene.session().Get<Tally>().count, 0);
      nested.scene.session().Get<Tally>().count = 9;
    }
    EXPECT_EQ(first.scene.session().Get<Tally>().count, 7);
  }
  testing_support::TestScene next;
  EXPECT_EQ(next.scene.session().Get<Tally>().count, 0);
  EXPECT_EQ(next.scene.session().Get<Tally>().label, "");
}

TEST_F(SceneSessionTest, TheSessionIsDestroyedWithItsSceneAfterTheObjectsAreGone) {
  {
    testing_support::TestScene t;
    t.scene.session().Get<Witness>();
    t.scene.session().Get<Tally>().count = 4;
    t.scene.CreateObject("reader").AddComponent<SessionReader>();
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"OnDestroy count=4", "~Witness"}));
}

}  // namespace
