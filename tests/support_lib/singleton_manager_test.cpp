/*
 * Checks the scene object that hosts singleton components: it is made on first request, found
 * again afterwards and kept across scene loads. Each hosted type gets one child object, named
 * after its reflected type, and asking again returns the same component. The last tests cover a
 * host that cannot be made and one that was destroyed.
 */
#include "support/singleton_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/real_time_controller.h"
#include "tests/support/test_scene.h"

namespace {

// A minimal component whose reflected name, Tests.Probe, is what the child name and the error line
// are checked against.
class Probe : public engine::Behaviour {
  ENGINE_REFLECTED
};

const engine::TypeInfo& Probe::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<Probe>("Tests.Probe").Base(engine::Behaviour::Type());
  return info;
}

struct SingletonManagerTest : ::testing::Test {
  testing_support::TestScene t;
};

TEST_F(SingletonManagerTest, OneHostThatSurvivesSceneLoads) {
  SingletonManager* host = SingletonManager::Instance();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->gameObject().name(), "SingletonManager");
  SingletonManager::CreateInstance();
  EXPECT_EQ(SingletonManager::Instance(), host);

  // Loads a level with content of its own, so the host has to outlive a real change of scene.
  t.scene.Load([](engine::Scene& s) { s.CreateObject("level"); });
  EXPECT_EQ(SingletonManager::Instance(), host);
  EXPECT_EQ(t.scene.FindObjectsOfType<SingletonManager>().size(), 1u);
}

TEST_F(SingletonManagerTest, OneChildPerHostedTypeNamedAfterIt) {
  Probe* probe = SingletonManager::AddComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(SingletonManager::AddComponent<Probe>(), probe);
  Kivo::RealTimeController* clock = SingletonManager::AddComponent<Kivo::RealTimeController>();
  ASSERT_NE(clock, nullptr);

  engine::SceneObject& host = SingletonManager::Instance()->gameObject();
  ASSERT_EQ(host.childCount(), 2u);
  EXPECT_EQ(host.GetChild(0)->name(), "Tests.Probe");
  EXPECT_EQ(host.GetChild(1)->name(), "Kivo.RealTimeController");
  EXPECT_EQ(&probe->gameObject(), host.GetChild(0));

  t.scene.Load(nullptr);
  EXPECT_EQ(SingletonManager::AddComponent<Probe>(), probe);  // hosted singletons survive loads with the host
}

TEST_F(SingletonManagerTest, AForeignObjectOfTheHostsNameLeavesNoHost) {
  // Takes the host's name without carrying its component, which makes both requests below return
  // null.
  t.scene.CreateObject("SingletonManager");
  engine::Log::Capture log;
  EXPECT_EQ(SingletonManager::Instance(), nullptr);
  EXPECT_EQ(SingletonManager::AddComponent<Probe>(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Tests.Probe"), 1u);

  // The hosted countdown's class-wide operations then do nothing.
  Kivo::RealTimeController::ActiveTime(10, false);
  EXPECT_EQ(Kivo::RealTimeController::GetStringTime(), "");
  EXPECT_FALSE(t.prefs.HasKey(Kivo::RealTimeController::const_keyTime));
}

TEST_F(SingletonManagerTest, ADestroyedHostIsMadeAgain) {
  SingletonManager* first = SingletonManager::Instance();
  t.scene.Destroy(first->gameObject());
  t.Run(1);
  SingletonManager* second = SingletonManager::Instance();
  ASSERT_NE(second, nullptr);
  // Counts hosts instead of comparing the two pointers, since a new object may reuse a freed
  // address.
  EXPECT_EQ(t.scene.FindObjectsOfType<SingletonManager>().size(), 1u);
}

}  // namespace
