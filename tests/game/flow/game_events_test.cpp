/*
 * Checks the event bus: who hears a raised event, in what order, and what happens when the bus is
 * missing. Test components register their methods for an event, and each call appends
 * "object.Method" to one shared list, which the tests compare after raising. The fixture empties
 * that list before each test, since it outlives the scenes.
 */
#include "game/flow/game_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/test_scene.h"

namespace {

std::vector<std::string> heard;

class Ear : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  void OnPlay() { heard.push_back(gameObject().name() + ".Play"); }
  void OnUnPause() { heard.push_back(gameObject().name() + ".UnPause"); }
  // Removes its own registration while the event is still being delivered, which is the hard case
  // for a bus walking its listener list.
  void OnceOnly() {
    heard.push_back(gameObject().name() + ".Once");
    GameEvents::StopListening(GameEvent::NoneEffect, this, &Ear::OnceOnly);
  }
};

const engine::TypeInfo& Ear::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<Ear>("Ear").Base(engine::Behaviour::Type());
  return info;
}

struct GameEventsTest : ::testing::Test {
  testing_support::TestScene t;
  void SetUp() override { heard.clear(); }
  Ear& MakeEar(const char* name) { return t.scene.CreateObject(name).AddComponent<Ear>(); }
};

TEST_F(GameEventsTest, MissingBusIsCreatedWithOneErrorByRaisingButNotByStopping) {
  engine::Log::Capture capture;
  Ear& ear = MakeEar("ear");
  // Stopping on a scene without a bus must neither create one nor log, since it has nothing to
  // remove.
  GameEvents::StopListening(GameEvent::Play, &ear, &Ear::OnPlay);
  EXPECT_EQ(t.scene.Find("GameEvents"), nullptr);
  EXPECT_TRUE(capture.Lines().empty());

  GameEvents::TriggerEvent(GameEvent::Play);  // no listeners: nothing happens, but the bus is made
  // The second raise finds the bus made by the first, which is why just one error is counted
  // below.
  GameEvents::TriggerEvent(GameEvent::Play);
  EXPECT_NE(t.scene.Find("GameEvents"), nullptr);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "GameEvents"), 1u);
  EXPECT_TRUE(heard.empty());
}

TEST_F(GameEventsTest, UsesTheBusFoundInTheScene) {
  engine::Log::Capture capture;
  auto& own = t.scene.CreateObject("Bus").AddComponent<GameEvents>();
  Ear& ear = MakeEar("ear");
  GameEvents::StartListening(GameEvent::Play, &ear, &Ear::OnPlay);
  // The bus is recognised by its component, not by its object's name, which is "Bus" here.
  EXPECT_EQ(&GameEvents::instance(), &own);
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(GameEventsTest, DuplicatesRemovalAndSelfRemoval) {
  Ear& a = MakeEar("a");
  Ear& b = MakeEar("b");
  GameEvents::StartListening(GameEvent::UnPause, &a, &Ear::OnUnPause);
  // Registering twice is kept as two entries, so one raise is heard twice. The single stop below
  // removes both.
  GameEvents::StartListening(GameEvent::UnPause, &a, &Ear::OnUnPause);
  GameEvents::TriggerEvent(GameEvent::UnPause);
  EXPECT_EQ(heard, (std::vector<std::string>{"a.UnPause", "a.UnPause"}));
  GameEvents::StopListening(GameEvent::UnPause, &a, &Ear::OnUnPause);
  heard.clear();
  GameEvents::TriggerEvent(GameEvent::UnPause);
  EXPECT_TRUE(heard.empty());

  GameEvents::StartListening(GameEvent::NoneEffect, &a, &Ear::OnceOnly);
  // Both remove themselves while being called. If a's removal shifted the list under the walk, b
  // would be skipped; the second raise then finds nobody.
  GameEvents::StartListening(GameEvent::NoneEffect, &b, &Ear::OnceOnly);
  GameEvents::TriggerEvent(GameEvent::NoneEffect);
  GameEvents::TriggerEvent(GameEvent::NoneEffect);
  EXPECT_EQ(heard, (std::vector<std::string>{"a.Once", "b.Once"}));
}

TEST_F(GameEventsTest, EachEventReachesOnlyItsOwnListeners) {
  Ear& ear = MakeEar("ear");
  // Counts on NoneEffect being the last event and on the values running from 0 without gaps; an
  // event added after it would go untested.
  const int count = static_cast<int>(GameEvent::NoneEffect) + 1;
  for (int listened = 0; listened < count; ++listened) {
    SCOPED_TRACE(listened);
    GameEvents::StartListening(static_cast<GameEvent>(listened), &ear, &Ear::OnPlay);
    for (int raised = 0; raised < count; ++raised) GameEvents::TriggerEvent(static_cast<GameEvent>(raised));
    // All events are raised but one is listened to, so exactly one call may arrive. Stopping and
    // clearing afterwards keeps the next round independent.
    EXPECT_EQ(heard.size(), 1u);
    GameEvents::StopListening(static_cast<GameEvent>(listened), &ear, &Ear::OnPlay);
    heard.clear();
  }
}

TEST_F(GameEventsTest, DestroyedListenersAreSkippedInactiveOnesStillHear) {
  Ear& gone = MakeEar("gone");
  Ear& asleep = MakeEar("asleep");
  GameEvents::StartListening(GameEvent::Play, &gone, &Ear::OnPlay);
  GameEvents::StartListening(GameEvent::Play, &asleep, &Ear::OnPlay);
  asleep.gameObject().SetActive(false);
  t.scene.Destroy(gone.gameObject());
  // One frame is run so that the destruction has taken effect before the event is raised.
  t.Run(1);
  GameEvents::TriggerEvent(GameEvent::Play);
  EXPECT_EQ(heard, (std::vector<std::string>{"asleep.Play"}));
}

}  // namespace
