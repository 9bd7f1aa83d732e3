/*
 * Checks that loading a game leaves on just the chosen hero and the chosen place, where a place is
 * a background with its upper and lower bridge. The fixture fills the loader's lists with objects
 * that count how often they are switched on and off. LoadGame takes the hero's index, then the
 * place's, and the tests read the outcome from active flags, those counts and the error log.
 */
#include "screens/load_game_play.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/test_scene.h"

namespace {

class Switches : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  int on = 0, off = 0;
  void OnEnable() override { ++on; }
  void OnDisable() override { ++off; }
};

const engine::TypeInfo& Switches::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<Switches>("Switches").Base(engine::Behaviour::Type());
  return info;
}

struct LoadGamePlayTest : ::testing::Test {
  testing_support::TestScene t;
  LoadGamePlay& loader = t.scene.CreateObject("Load").AddComponent<LoadGamePlay>();

  void SetUp() override {
    auto add = [&](std::vector<engine::Ref<engine::SceneObject>>& list, const char* prefix, int n) {
      for (int i = 0; i < n; ++i) {
        auto& obj = t.scene.CreateObject(prefix + std::to_string(i));
        obj.AddComponent<Switches>();
        list.push_back(&obj);
      }
    };
    add(loader.players, "hero", 3);
    add(loader.backGrounds, "bg", 2);
    add(loader.BridgeUp, "up", 2);
    add(loader.BridgeDown, "down", 2);
  }
  bool On(const std::vector<engine::Ref<engine::SceneObject>>& list, size_t i) { return list[i]->activeSelf(); }
};

TEST_F(LoadGamePlayTest, OnlyTheChosenHeroAndPlaceStayOn) {
  loader.LoadGame(0, 1);
  loader.LoadGame(2, 0);
  EXPECT_FALSE(On(loader.players, 0));
  EXPECT_FALSE(On(loader.players, 1));
  EXPECT_TRUE(On(loader.players, 2));
  for (auto* list : {&loader.backGrounds, &loader.BridgeUp, &loader.BridgeDown}) {
    EXPECT_TRUE(On(*list, 0));
    EXPECT_FALSE(On(*list, 1));
  }
}

TEST_F(LoadGamePlayTest, SameChoiceAgainSwitchesOffAndOnSoArtworkReloads) {
  loader.LoadGame(1, 1);
  auto* hero = loader.players[1]->GetComponent<Switches>();
  // Setup and the first load may already have raised the count, so only the difference matters.
  const int onBefore = hero->on;
  loader.LoadGame(1, 1);
  EXPECT_EQ(hero->on, onBefore + 1);
  EXPECT_TRUE(On(loader.players, 1));
}

TEST_F(LoadGamePlayTest, ANumberOutsideTheListsIsReportedNotFollowed) {
  engine::Log::Capture capture;
  loader.LoadGame(7, -1);
  // Hero 7 is past the list of three and -1 fits none of the three place lists, so each of the
  // four lists reports once.
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 4u);
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(On(loader.players, i));
}

}  // namespace
