/*
 * Checks how a transform's local values combine with its parents' into world placement, and what
 * reparenting does to placement, sibling order and activity. Each test builds a small tree in a
 * scene of its own and reads results straight after each change, without running a frame, so world
 * values and activity must be up to date at once.
 */
#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "tests/support/test_scene.h"

namespace {

// Compares with a tolerance because rotated positions come out of trigonometry and are rarely
// exact.
void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(TransformTest, WorldPlacementComposesThroughParents) {
  testing_support::TestScene t;
  auto& parent = t.scene.CreateObject("parent");
  auto& child = t.scene.CreateObject("child", &parent);
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  parent.transform().SetLocalScale({2, -1, 1});
  child.transform().SetLocalPosition({1, 1, 0});
  child.transform().SetLocalEulerAngles({30, 40, 10});

  // Scale (2, -1) then a quarter turn: (1, 1) -> (2, -1) -> (1, 2), then moved by (10, 0).
  ExpectNear(child.transform().position(), {11, 2, 0});
  // The turns about z add up, 10 + 90 = 100, while the child's x and y angles pass through
  // unchanged.
  ExpectNear(child.transform().eulerAngles(), {30, 40, 100});
  ExpectNear(child.transform().lossyScale(), {2, -1, 1});
  engine::Vec2 drawn = child.transform().LocalToWorld().Apply({0, 0});
  EXPECT_NEAR(drawn.x, 11, 1e-4);
  EXPECT_NEAR(drawn.y, 2, 1e-4);

  // Takes a world position, so it has to be undone through the parent's offset, quarter turn and
  // mirrored scale to give the local one.
  child.transform().SetPosition({5, 5, 0});
  ExpectNear(child.transform().position(), {5, 5, 0});
}

TEST(TransformTest, ReparentingKeepsOrResetsWorldPlacementAndOrdersSiblings) {
  testing_support::TestScene t;
  auto& a = t.scene.CreateObject("a");
  auto& b = t.scene.CreateObject("b");
  a.transform().SetLocalPosition({5, 0, 0});
  b.transform().SetLocalPosition({1, 2, 0});

  // Keeping the world placement rewrites the local one: (1, 2) - (5, 0) = (-4, 2).
  b.SetParent(&a, true);
  ExpectNear(b.transform().position(), {1, 2, 0});
  ExpectNear(b.transform().localPosition(), {-4, 2, 0});

  auto& c = t.scene.CreateObject("c");
  c.transform().SetLocalPosition({1, 2, 0});
  // Here the local position is kept, so the object moves in the world: 5 + 1 = 6.
  c.SetParent(&a, false);
  ExpectNear(c.transform().position(), {6, 2, 0});

  EXPECT_EQ(b.GetSiblingIndex(), 0);
  EXPECT_EQ(c.GetSiblingIndex(), 1);
  c.SetAsFirstSibling();
  EXPECT_EQ(a.GetChild(0), &c);
  // An index past the end is clamped to the last place, 1 with two children.
  c.SetSiblingIndex(99);
  EXPECT_EQ(a.GetChild(1), &c);

  a.SetParent(&c);  // a cycle is refused
  EXPECT_EQ(a.parent(), nullptr);
}

TEST(TransformTest, ReparentingUnderAnInactiveParentSwitchesTheSubtreeOff) {
  testing_support::TestScene t;
  auto& off = t.scene.CreateObject("off");
  off.SetActive(false);
  auto& obj = t.scene.CreateObject("obj");
  obj.SetParent(&off);
  EXPECT_FALSE(obj.activeInHierarchy());
  obj.SetParent(nullptr);
  EXPECT_TRUE(obj.activeInHierarchy());
}

}  // namespace
