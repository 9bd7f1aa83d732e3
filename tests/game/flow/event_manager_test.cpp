/*
 * Checks the event bus: how it is found or created, and who hears an event, how often and in which
 * order. Small listeners append their object's name and the event to one shared list, and the
 * tests compare that list after raising events.
 */
#include "game/flow/event_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/test_scene.h"

namespace {

// Shared by all listeners, which makes their order visible; the fixture empties it before each
// test.
std::vector<std::string> heard;

class Ear : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  void OnPlay() { heard.push_back(gameObject().name() + ".Play"); }
  void OnUnPause() { heard.push_back(gameObject().name() + ".UnPause"); }
  // Removes itself while the event is still being delivered, which the bus must survive without
  // skipping the next listener.
  void OnceOnly() {
    heard.push_back(gameObject().name() + ".Once");
    EventManager::StopListening("NoneEffect", this, &Ear::OnceOnly);
  }
};

const engine::TypeInfo& Ear::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<Ear>("Ear").Base(engine::Behaviour::Type());
  return info;
}

struct EventManagerTest : ::testing::Test {
  testing_support::TestScene t;
  void SetUp() override { heard.clear(); }
  Ear& MakeEar(const char* name) { return t.scene.CreateObject(name).AddComponent<Ear>(); }
};

TEST_F(EventManagerTest, MissingBusIsCreatedWithOneErrorByRaisingButNotByStopping) {
  engine::Log::Capture capture;
  Ear& ear = MakeEar("ear");
  // Stopping has nothing to remove when there is no bus, so it neither creates one nor logs.
  EventManager::StopListening("Play", &ear, &Ear::OnPlay);
  EXPECT_EQ(t.scene.Find("EventManager"), nullptr);
  EXPECT_TRUE(capture.Lines().empty());

  EventManager::TriggerEvent("Play");  // no listeners: nothing happens, but the bus is made
  // The second raise finds the bus made by the first, so the error count stays at one.
  EventManager::TriggerEvent("Play");
  EXPECT_NE(t.scene.Find("EventManager"), nullptr);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "EventManager"), 1u);
  EXPECT_TRUE(heard.empty());
}

TEST_F(EventManagerTest, UsesTheBusFoundInTheScene) {
  engine::Log::Capture capture;
  auto& own = t.scene.CreateObject("Bus").AddComponent<EventManager>();
  Ear& ear = MakeEar("ear");
  EventManager::StartListening("Play", &ear, &Ear::OnPlay);
  EXPECT_EQ(&EventManager::instance(), &own);
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(EventManagerTest, DuplicatesRemovalSelfRemovalAndExactNames) {
  Ear& a = MakeEar("a");
  Ear& b = MakeEar("b");
  EventManager::StartListening("UnPause", &a, &Ear::OnUnPause);
  // A repeated registration is kept and heard twice, yet one StopListening removes both.
  EventManager::StartListening("UnPause", &a, &Ear::OnUnPause);
  EventManager::TriggerEvent("UnPause");
  EXPECT_EQ(heard, (std::vector<std::string>{"a.UnPause", "a.UnPause"}));
  EventManager::StopListening("UnPause", &a, &Ear::OnUnPause);
  heard.clear();
  EventManager::TriggerEvent("UnPause");
  EXPECT_TRUE(heard.empty());

  EventManager::StartListening("NoneEffect", &a, &Ear::OnceOnly);
  EventManager::StartListening("NoneEffect", &b, &Ear::OnceOnly);
  EventManager::TriggerEvent("NoneEffect");
  // Both listeners left during the first raise, so this one adds nothing.
  EventManager::TriggerEvent("NoneEffect");
  EXPECT_EQ(heard, (std::vector<std::string>{"a.Once", "b.Once"}));

  heard.clear();
  EventManager::StartListening("Play", &a, &Ear::OnPlay);
  // Names are case-sensitive: "play" does not reach a listener for "Play".
  EventManager::TriggerEvent("play");
  EXPECT_TRUE(heard.empty());
}

TEST_F(EventManagerTest, DestroyedListenersAreSkippedInactiveOnesStillHear) {
  Ear& gone = MakeEar("gone");
  Ear& asleep = MakeEar("asleep");
  EventManager::StartListening("Play", &gone, &Ear::OnPlay);
  EventManager::StartListening("Play", &asleep, &Ear::OnPlay);
  asleep.gameObject().SetActive(false);
  t.scene.Destroy(gone.gameObject());
  // Lets a frame pass so that the destruction has taken effect; the bus still holds the
  // registration and must skip it.
  t.Run(1);
  EventManager::TriggerEvent("Play");
  EXPECT_EQ(heard, (std::vector<std::string>{"asleep.Play"}));
}

}  // namespace
