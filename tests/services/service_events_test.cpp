/*
 * Drives the static event interface of ServiceEvents with a listener component that counts the
 * calls it gets and records the numbers passed to it. Subscribing and raising both go through
 * ServiceEvents, which files an event value in a dictionary under its name; the tests read the
 * effect from the listener. The manager object behind it is made on demand, so a test can start
 * without one, and the tests also check which calls create it and that it outlives a scene load.
 */
#include "services/service_events.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/singleton_manager.h"
#include "tests/support/test_scene.h"

namespace {

using Kivo::NativePlugin::ServiceEvents;
using Kivo::NativePlugin::ServiceCallBackEvent;
using Kivo::NativePlugin::ServiceEvent;

class Listener : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  int calls = 0;
  std::vector<int> achievements;
  void Hear() { ++calls; }
  void Achieved(int32_t i) { achievements.push_back(i); }
};

const engine::TypeInfo& Listener::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<Listener>("Tests.ServiceListener").Base(engine::Behaviour::Type());
  return info;
}

struct ServiceEventsTest : ::testing::Test {
  testing_support::TestScene t;
  // Has to come after t: members are initialised in the order they are declared, and this one
  // creates its object in t's scene.
  Listener& listener = t.scene.CreateObject("listener").AddComponent<Listener>();

  engine::SceneObject* ManagerObject() const { return t.scene.Find("Kivo.NativePlugin.ServiceEvents"); }
};

TEST_F(ServiceEventsTest, EachValueIsKeyedByItsNameAndRaisesOnlyItsOwnListeners) {
  ServiceEvents::StartListening(ServiceEvent::GAMEOVER, &listener, &Listener::Hear);
  EXPECT_EQ(ServiceEvents::Instance()->eventDictionary.count("GAMEOVER"), 1u);
  ServiceEvents::TriggerEvent(ServiceEvent::GAMEOVER);
  EXPECT_EQ(listener.calls, 1);
  ServiceEvents::TriggerEvent(ServiceEvent::WINGAME);
  ServiceEvents::TriggerEvent(ServiceCallBackEvent::REWARD_SUCCESS);
  EXPECT_EQ(listener.calls, 1);
  ServiceEvents::TriggerEventService(ServiceEvent::GAMEOVER);
  ServiceEvents::TriggerEvent(ServiceEvent::GAMEOVER);
  // The count goes from 1 to 3: both ways of raising the event reach the listener.
  EXPECT_EQ(listener.calls, 3);

  // Added twice, called twice; one stop removes both.
  ServiceEvents::StartListening(ServiceEvent::GAMEOVER, &listener, &Listener::Hear);
  ServiceEvents::TriggerEvent(ServiceEvent::GAMEOVER);
  EXPECT_EQ(listener.calls, 5);
  ServiceEvents::StopListening(ServiceEvent::GAMEOVER, &listener, &Listener::Hear);
  ServiceEvents::TriggerEventService(ServiceEvent::GAMEOVER);
  EXPECT_EQ(listener.calls, 5);
}

TEST_F(ServiceEventsTest, RewardSubscriptionHearsTheRewardEventUntilRemoved) {
  ServiceEvents::StartListenerRewardComplete(&listener, &Listener::Hear);
  ServiceEvents::TriggerEvent(ServiceCallBackEvent::REWARD_SUCCESS);
  EXPECT_EQ(listener.calls, 1);
  ServiceEvents::StopListenerRewardComplete(&listener, &Listener::Hear);
  ServiceEvents::TriggerEvent(ServiceCallBackEvent::REWARD_SUCCESS);
  EXPECT_EQ(listener.calls, 1);
}

TEST_F(ServiceEventsTest, TheFirstRaiseMakesTheManagerUnderTheSingletonHost) {
  EXPECT_EQ(ManagerObject(), nullptr);
  ServiceEvents::TriggerEventService(ServiceEvent::GAMEOVER);  // nobody listens: nothing happens
  engine::SceneObject* object = ManagerObject();
  ASSERT_NE(object, nullptr);
  ASSERT_NE(SingletonManager::Instance(), nullptr);
  EXPECT_EQ(object->parent(), &SingletonManager::Instance()->gameObject());
  EXPECT_EQ(ServiceEvents::Instance(), object->GetComponent<ServiceEvents>());

  // It survives a scene load with its lists.
  ServiceEvents::StartListening(ServiceEvent::HOME, &listener, &Listener::Hear);
  Listener* survivor = &listener;
  // The listener has to outlive the load too, or there would be no one left to show that the
  // manager kept its lists.
  t.scene.DontDestroyOnLoad(listener.gameObject());
  t.scene.Load([](engine::Scene& s) { s.CreateObject("level"); });
  ServiceEvents::TriggerEvent(ServiceEvent::HOME);
  EXPECT_EQ(survivor->calls, 1);
}

TEST_F(ServiceEventsTest, TheAchievementRaiseNeverMakesTheManager) {
  ServiceEvents::AchievementCallback(3);
  EXPECT_EQ(ManagerObject(), nullptr);
  // The singleton host must be absent as well, since creating the manager would bring it along.
  EXPECT_EQ(t.scene.Find(SingletonManager::kObjectName), nullptr);

  ServiceEvents::AchievementStartListening(&listener, &Listener::Achieved);
  ServiceEvents::AchievementCallback(3);
  ServiceEvents::AchievementStopListening(&listener, &Listener::Achieved);
  // Raised after the removal, so 4 must not be recorded and the list stays at just 3.
  ServiceEvents::AchievementCallback(4);
  EXPECT_EQ(listener.achievements, std::vector<int>{3});
}

}  // namespace
