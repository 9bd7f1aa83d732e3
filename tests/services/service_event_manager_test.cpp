/*
 * Drives the static calls of `EventManager` in a test scene and counts what a listening component
 * hears. Events can be named by enumeration value or by text, and both must reach the same list.
 * The tests also cover when the manager object comes into being: an ordinary raise creates it
 * under the singleton host, while an achievement raise does not.
 */
#include "services/service_event_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/singleton_manager.h"
#include "tests/support/test_scene.h"

namespace {

using Kivo::NativePlugin::EventManager;
using Kivo::NativePlugin::ServiceCallBackEvent;
using Kivo::NativePlugin::ServiceEvent;

// Records what reaches it: a count for plain events, and the values in order for achievements.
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

struct ServiceEventManagerTest : ::testing::Test {
  testing_support::TestScene t;
  // Declared after `t`, since its initialiser creates the object in that scene.
  Listener& listener = t.scene.CreateObject("listener").AddComponent<Listener>();

  engine::SceneObject* ManagerObject() const { return t.scene.Find("Kivo.NativePlugin.EventManager"); }
};

TEST_F(ServiceEventManagerTest, EnumerationAndTextShareOneCaseSensitiveKey) {
  EventManager::StartListening(ServiceEvent::GAMEOVER, &listener, &Listener::Hear);
  EventManager::TriggerEvent("GAMEOVER");
  EXPECT_EQ(listener.calls, 1);
  // Neither raise may reach the listener: one differs in letter case, the other is a different
  // event.
  EventManager::TriggerEvent("gameover");
  EventManager::TriggerEvent(ServiceEvent::WINGAME);
  EXPECT_EQ(listener.calls, 1);
  // Both ways of raising by enumeration value reach the list once each, taking the count from 1 to
  // 3.
  EventManager::TriggerEventService(ServiceEvent::GAMEOVER);
  EventManager::TriggerEvent(ServiceEvent::GAMEOVER);
  EXPECT_EQ(listener.calls, 3);

  // Added twice, called twice; one stop (by text) removes both.
  EventManager::StartListening("GAMEOVER", &listener, &Listener::Hear);
  // The listener is now in the list twice, so one raise takes the count from 3 to 5.
  EventManager::TriggerEvent("GAMEOVER");
  EXPECT_EQ(listener.calls, 5);
  EventManager::StopListening("GAMEOVER", &listener, &Listener::Hear);
  EventManager::TriggerEventService(ServiceEvent::GAMEOVER);
  EXPECT_EQ(listener.calls, 5);
}

TEST_F(ServiceEventManagerTest, RewardSubscriptionHearsTheRewardEventUntilRemoved) {
  EventManager::StartListenerRewardComplete(&listener, &Listener::Hear);
  EventManager::TriggerEvent(ServiceCallBackEvent::REWARD_SUCCESS);
  EXPECT_EQ(listener.calls, 1);
  EventManager::StopListnerRewardComplete(&listener, &Listener::Hear);
  EventManager::TriggerEvent(ServiceCallBackEvent::REWARD_SUCCESS);
  // Raising by text as well shows that no entry is left under the event's name.
  EventManager::TriggerEvent("REWARD_SUCCESS");
  EXPECT_EQ(listener.calls, 1);
}

TEST_F(ServiceEventManagerTest, TheFirstRaiseMakesTheManagerUnderTheSingletonHost) {
  EXPECT_EQ(ManagerObject(), nullptr);
  EventManager::TriggerEventService(ServiceEvent::GAMEOVER);  // nobody listens: nothing happens
  engine::SceneObject* object = ManagerObject();
  ASSERT_NE(object, nullptr);
  ASSERT_NE(SingletonManager::Instance(), nullptr);
  EXPECT_EQ(object->parent(), &SingletonManager::Instance()->gameObject());
  EXPECT_EQ(EventManager::Instancce(), object->GetComponent<EventManager>());

  // It survives a scene load with its lists.
  EventManager::StartListening(ServiceEvent::HOME, &listener, &Listener::Hear);
  Listener* survivor = &listener;
  // Without this the load would destroy the listener's object, and reading `survivor` afterwards
  // would be invalid.
  t.scene.DontDestroyOnLoad(listener.gameObject());
  t.scene.Load([](engine::Scene& s) { s.CreateObject("level"); });
  EventManager::TriggerEvent(ServiceEvent::HOME);
  EXPECT_EQ(survivor->calls, 1);
}

TEST_F(ServiceEventManagerTest, TheAchievementRaiseNeverMakesTheManager) {
  // With nobody listening, the raise must leave the scene as it was, with neither the manager nor
  // its host created.
  EventManager::AchivementCallback(3);
  EXPECT_EQ(ManagerObject(), nullptr);
  EXPECT_EQ(t.scene.Find(SingletonManager::kObjectName), nullptr);

  EventManager::AchivementStartListening(&listener, &Listener::Achieved);
  EventManager::AchivementCallback(3);
  EventManager::AchivementStopListening(&listener, &Listener::Achieved);
  // Raised after the stop, so 4 must not appear in the record.
  EventManager::AchivementCallback(4);
  EXPECT_EQ(listener.achievements, std::vector<int>{3});
}

}  // namespace
