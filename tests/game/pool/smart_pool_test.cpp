#include "game/pool/smart_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/pool/de_spawn_object.h"
#include "game/pool/pool_identify.h"
#include "tests/support/test_scene.h"

namespace {

struct SmartPoolTest : ::testing::Test {
  testing_support::TestScene t;
  engine::ObjectTemplate apple{"Apple", [](engine::SceneObject& root) { root.AddComponent<DeSpawnObject>(); }};
  engine::SceneObject& Spawn() { return SmartPool::Spawn(&apple, {1, 2, 0}); }
};

TEST_F(SmartPoolTest, NamesInstancesOnceAndParentsThemUnderTheContainer) {
  std::vector<engine::SceneObject*> made;
  for (int i = 0; i < 11; ++i) made.push_back(&Spawn());
  EXPECT_EQ(made[9]->name(), "Apple_09");
  EXPECT_EQ(made[10]->name(), "Apple_10");
  engine::SceneObject* container = t.scene.Find("Apple_pool");
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(made[0]->parent(), container);
  EXPECT_EQ(made[0]->transform().position(), (engine::Vec3{1, 2, 0}));
  EXPECT_EQ(SmartPool::CreatedCount(), 11);

  SmartPool::Despawn(*made[3]);
  auto& again = SmartPool::Spawn(&apple, {5, 5, 0}, {0, 0, 45});
  EXPECT_EQ(&again, made[3]);  // reused, not renamed
  EXPECT_EQ(again.name(), "Apple_03");
  EXPECT_TRUE(again.activeSelf());
  EXPECT_FLOAT_EQ(again.transform().eulerAngles().z, 45);
}

// Counts the hooks that reach it, and where it stood when it woke.
class Waker : public engine::Behaviour {
 public:
  static inline int awake = 0, enabled = 0, started = 0;
  static inline engine::Vec3 wokeAt{};
  void Awake() override {
    ++awake;
    wokeAt = transform().position();
  }
  void OnEnable() override { ++enabled; }
  void Start() override { ++started; }
};

TEST_F(SmartPoolTest, PreloadMakesSparesThatWakeOnlyWhenHandedOut) {
  Waker::awake = Waker::enabled = Waker::started = 0;
  engine::ObjectTemplate pear{"Pear", [](engine::SceneObject& root) {
                                root.AddComponent<Waker>();
                                root.scene().CreateObject("Leaf", &root).AddComponent<Waker>();
                              }};
  SmartPool::Preload(&pear, 5);
  SmartPool::Preload(&pear, 3);  // enough spares already
  t.Run(2);
  engine::SceneObject* container = t.scene.Find("Pear_pool");
  ASSERT_EQ(container->childCount(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_FALSE(container->GetChild(i)->activeSelf());
    EXPECT_EQ(container->GetChild(i)->name(), "Pear_0" + std::to_string(i));
  }
  EXPECT_EQ(Waker::awake + Waker::enabled + Waker::started, 0);

  engine::SceneObject& first = SmartPool::Spawn(&pear, {1, 2, 0});
  EXPECT_EQ(first.name(), "Pear_00");  // in the order made, as if made now
  EXPECT_EQ(Waker::awake, 2);  // the piece and its child, already in place
  EXPECT_EQ(Waker::wokeAt, (engine::Vec3{1, 2, 0}));
  t.Run(1);
  EXPECT_EQ(Waker::started, 2);
  EXPECT_EQ(SmartPool::CreatedCount(), 1);  // brought into play
}

// A spare made ahead and handed out later stands where a new object would:
// after objects made since, in searches and in the order of updates.
TEST_F(SmartPoolTest, ASpareMadeAheadIsHandedOutAsIfMadeThen) {
  engine::ObjectTemplate plum{"Plum", [](engine::SceneObject& root) { root.AddComponent<Waker>(); }};
  SmartPool::Preload(&plum, 2);
  t.scene.CreateObject("Later").AddComponent<Waker>();
  engine::SceneObject& spare = SmartPool::Spawn(&plum, {});
  std::vector<std::string> order;
  for (Waker* w : t.scene.FindObjectsOfType<Waker>()) order.push_back(w->gameObject().name());
  EXPECT_EQ(order, (std::vector<std::string>{"Later", "Plum_00"}));
  EXPECT_EQ(t.scene.AllObjects().back(), &spare);
  EXPECT_EQ(t.scene.Find("Plum_00"), &spare);
  EXPECT_EQ(t.scene.Find("Plum_01"), nullptr);  // still a spare, switched off
}

TEST_F(SmartPoolTest, OneSpareThenANewCopyAndDestroyedSparesAreSkipped) {
  auto& first = Spawn();
  auto& second = Spawn();
  SmartPool::Despawn(first);
  SmartPool::Despawn(second);
  t.scene.Destroy(second);  // something else destroys the top spare
  t.Run(1);
  EXPECT_EQ(&Spawn(), &first);
  EXPECT_EQ(Spawn().name(), "Apple_02");
}

TEST_F(SmartPoolTest, ObjectsFromNoPoolAreOnlySwitchedOff) {
  auto& stray = t.scene.CreateObject("Apple");
  SmartPool::Despawn(stray);
  EXPECT_FALSE(stray.activeSelf());
  EXPECT_NE(&Spawn(), &stray);
}

TEST_F(SmartPoolTest, GivingBackASpareAgainDoesNothing) {
  // A pooled effect given back by a clear-out and again by its own pending return.
  auto& effect = Spawn();
  SmartPool::ReturnPoolAll();
  effect.GetComponent<DeSpawnObject>()->DeSpawn();
  auto& a = Spawn();
  auto& b = Spawn();
  EXPECT_EQ(&a, &effect);
  EXPECT_NE(&b, &effect);
}

TEST_F(SmartPoolTest, ReturnPoolAllClearsEverythingSwitchedOn) {
  SmartPool::ReturnPoolAll();  // nothing on: nothing happens
  auto& a = Spawn();
  auto& b = Spawn();
  engine::ObjectTemplate bomb{"Bomb", {}};
  auto& c = SmartPool::Spawn(&bomb, {});
  SmartPool::ReturnPoolAll();
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  EXPECT_FALSE(c.activeSelf());
  EXPECT_EQ(&Spawn(), &b);

  SmartPool::ReturnPool(&bomb);
  SmartPool::DestroyPool(&bomb);
  t.Run(1);
  EXPECT_EQ(t.scene.Find("Bomb_pool"), nullptr);
  SmartPool::DestroyPool(&bomb);  // no pool: nothing
}

// Destroying the pools (as each game begins) frees them at once and their
// instances at the end of the frame: a give-back due in that frame, of an
// instance held outside its container too, only switches it off.
TEST_F(SmartPoolTest, AGiveBackAfterThePoolsAreDestroyedOnlySwitchesOff) {
  auto& inContainer = Spawn();
  auto& elsewhere = Spawn();
  elsewhere.SetParent(nullptr, true);
  SmartPool::DestroyAllPools();
  SmartPool::Despawn(inContainer);
  SmartPool::Despawn(elsewhere);
  EXPECT_FALSE(inContainer.activeSelf());
  EXPECT_FALSE(elsewhere.activeSelf());
  t.Run(1);
  EXPECT_EQ(t.scene.Find("Apple_00"), nullptr);
  EXPECT_EQ(t.scene.Find("Apple_01"), nullptr);
  EXPECT_EQ(t.scene.Find("Apple_pool"), nullptr);
  EXPECT_EQ(Spawn().name(), "Apple_00");  // a fresh pool names afresh
}

// The next game's spares, made while the last game's pools are still in use,
// take their place as the game begins: the used instances go, the prepared
// ones are handed out in order, named afresh, without a new one being made.
TEST_F(SmartPoolTest, PreparedPoolsTakeOverFromTheUsedOnesAtTheNextStart) {
  engine::SceneObject& used = Spawn();
  SmartPool::PrepareNext(&apple, 2);
  EXPECT_EQ(SmartPool::CreatedCount(), 1) << "prepared spares are no instance brought into play";
  EXPECT_EQ(Spawn().name(), "Apple_01") << "the pool in use goes on as it was";

  SmartPool::ReturnPoolAll();
  SmartPool::DestroyAllPools();
  SmartPool::UsePrepared();
  t.Run(1);
  EXPECT_EQ(t.scene.Find("Apple_01"), nullptr);
  const int createdBefore = SmartPool::CreatedCount();
  engine::SceneObject& first = Spawn();
  engine::SceneObject& second = Spawn();
  EXPECT_EQ(first.name(), "Apple_00");
  EXPECT_EQ(second.name(), "Apple_01");
  EXPECT_NE(&first, &used);
  EXPECT_EQ(SmartPool::CreatedCount(), createdBefore + 2);
  EXPECT_EQ(Spawn().name(), "Apple_02") << "once the spares are out, the pool makes more";
  SmartPool::UsePrepared();  // nothing prepared: the pools in use stay
  EXPECT_EQ(SmartPool::CreatedCount(), createdBefore + 3);
}

TEST_F(SmartPoolTest, ContainersSurviveSceneLoads) {
  auto& a = Spawn();
  t.scene.Load([](engine::Scene&) {});
  EXPECT_EQ(t.scene.Find("Apple_pool"), a.parent());
  EXPECT_TRUE(a.activeInHierarchy());
}

}  // namespace
