/*
 * Exercises the 2D physics world through a test scene, with ray queries first and then bodies
 * stepped over time. The fixture builds named circles, and most ray tests compare the names hit in
 * order, so one comparison checks both which shapes were found and how they were sorted. Ray tests
 * mostly cast straight after a change, without running a frame, so queries have to reflect the
 * current state. Body tests run the scene for a time and compare positions and velocities with the
 * equations of motion, with tolerances for stepwise integration.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/support/test_scene.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::SceneObject;
using engine::Vec2;

struct PhysicsTest : ::testing::Test {
  testing_support::TestScene ts;

  // Hands back the collider rather than the object, so a test can change the shape directly and
  // reach the object through gameObject().
  CircleCollider2D& Circle(const char* name, Vec2 at, float radius = 0.5f, int layer = 0) {
    SceneObject& o = ts.scene.CreateObject(name);
    o.transform().SetPosition({at.x, at.y, 0});
    o.SetLayer(layer);
    auto& c = o.AddComponent<CircleCollider2D>();
    c.SetRadius(radius);
    return c;
  }
  // The default mask here has every bit set and so includes layer 2, unlike RaycastAll's own
  // default. Names keep the order of the hits.
  std::vector<std::string> NamesHit(Vec2 origin, Vec2 dir, float distance, uint32_t mask = ~0u) {
    std::vector<std::string> names;
    for (const auto& h : ts.physics.RaycastAll(origin, dir, distance, mask)) names.push_back(h.gameObject->name());
    return names;
  }
};

TEST_F(PhysicsTest, RayReturnsEveryHitNearestFirstWithPointAndDistance) {
  // Made far to near, so creation order cannot pass for distance order.
  Circle("far", {0, 6});
  Circle("near", {0, 2});
  SceneObject& boxObject = ts.scene.CreateObject("box");
  boxObject.transform().SetPosition({0, 4, 0});
  boxObject.AddComponent<BoxCollider2D>().SetSize({2, 1});

  const auto hits = ts.physics.RaycastAll({0, 0}, {0, 2}, 10);  // direction need not be unit length
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject->name(), "near");
  EXPECT_EQ(hits[1].gameObject->name(), "box");
  EXPECT_EQ(hits[2].gameObject->name(), "far");
  // The circle's centre at 2 less its radius 0.5 gives 1.5. Distance is in world units: counted in
  // lengths of the direction {0, 2} it would be 0.75.
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4);
  EXPECT_NEAR(hits[0].point.y, 1.5f, 1e-4);
  // The box is 1 high and centred at 4, so its lower edge is at 3.5.
  EXPECT_NEAR(hits[1].distance, 3.5f, 1e-4);
  EXPECT_EQ(hits[1].collider, boxObject.GetComponent<BoxCollider2D>());
  // A length of 3 ends short of the box's edge at 3.5.
  EXPECT_EQ(NamesHit({0, 0}, {0, 1}, 3), (std::vector<std::string>{"near"}));  // the ray's length bounds it
  EXPECT_EQ(NamesHit({0, 8}, {0, -1}, 10), (std::vector<std::string>{"far", "box", "near"}));
}

TEST_F(PhysicsTest, ShapeHoldingTheOriginIsHitAtDistanceZero) {
  Circle("around", {0, 0}, 1);
  Circle("ahead", {0, 3});
  // The origin lies 0.2 from the centre of a circle of radius 1, so the ray starts inside it.
  const auto hits = ts.physics.RaycastAll({0, 0.2f}, {0, 1}, 5);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->name(), "around");
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[1].gameObject->name(), "ahead");
}

TEST_F(PhysicsTest, MaskSelectsLayers) {
  Circle("fruit", {0, 1}, 0.5f, 8);
  Circle("wall", {0, 3}, 0.5f, 9);
  Circle("ignored", {0, 5}, 0.5f, 2);
  EXPECT_EQ(NamesHit({0, 0}, {0, 1}, 10, 1u << 8), (std::vector<std::string>{"fruit"}));
  EXPECT_EQ(NamesHit({0, 0}, {0, 1}, 10, (1u << 8) | (1u << 9)), (std::vector<std::string>{"fruit", "wall"}));
  // A mask of 0 selects no layer; it does not mean unfiltered.
  EXPECT_TRUE(NamesHit({0, 0}, {0, 1}, 10, 0).empty());
  // The default mask leaves out "Ignore Raycast".
  const auto hits = ts.physics.RaycastAll({0, 0}, {0, 1}, 10);
  // Calls RaycastAll directly because NamesHit would pass its own full mask and find the circle on
  // layer 2 too.
  EXPECT_EQ(hits.size(), 2u);
}

// Covers three ways of switching a shape off: its component, its object, and a parent of its
// object.
TEST_F(PhysicsTest, DisabledAndSwitchedOffCollidersAreNeverHitUntilBackOn) {
  auto& disabled = Circle("disabled", {0, 1});
  auto& inactive = Circle("inactive", {0, 3});
  SceneObject& parent = ts.scene.CreateObject("parent");
  auto& child = Circle("child", {0, 5});
  child.gameObject().SetParent(&parent);
  ts.Run(1);  // shapes exist before they are switched off

  disabled.SetEnabled(false);
  inactive.gameObject().SetActive(false);
  parent.SetActive(false);
  // No frame runs between the switches and this ray, so the query must notice them at once. The
  // same holds for switching back on.
  EXPECT_TRUE(NamesHit({0, 0}, {0, 1}, 10).empty());

  disabled.SetEnabled(true);
  inactive.gameObject().SetActive(true);
  parent.SetActive(true);
  EXPECT_EQ(NamesHit({0, 0}, {0, 1}, 10), (std::vector<std::string>{"disabled", "inactive", "child"}));

  ts.scene.Destroy(inactive.gameObject());
  // The ray after Destroy is cast only once a frame has run, so nothing here depends on the object
  // vanishing immediately.
  ts.Run(1);
  EXPECT_EQ(NamesHit({0, 0}, {0, 1}, 10), (std::vector<std::string>{"disabled", "child"}));
}

TEST_F(PhysicsTest, ZeroDistanceOrDirectionHitsNothing) {
  // This circle holds the origin and would be hit at distance zero by a proper ray, so the empty
  // results come from the rays themselves.
  Circle("around", {0, 0}, 1);
  EXPECT_TRUE(ts.physics.RaycastAll({0, 0}, {0, 1}, 0).empty());
  EXPECT_TRUE(ts.physics.RaycastAll({0, 0}, {0, 1}, -1).empty());
  EXPECT_TRUE(ts.physics.RaycastAll({0, 0}, {0, 0}, 5).empty());
}

TEST_F(PhysicsTest, ShapesFollowMovedScaledAndResizedObjects) {
  auto& c = Circle("piece", {0, 2});
  c.SetOffset({1, 0});
  // The shape's centre is now {1, 2}, and with radius 0.5 its nearest edge is at x = 0.5.
  EXPECT_TRUE(NamesHit({0, 0}, {0, 1}, 10).empty());       // the offset moved the shape off the ray
  EXPECT_EQ(NamesHit({1, 0}, {0, 1}, 10).size(), 1u);
  c.transform().SetPosition({5, 2, 0});                     // moved by code, no physics step between
  EXPECT_EQ(NamesHit({6, 0}, {0, 1}, 10).size(), 1u);
  c.transform().SetLocalScale({2, 2, 1});                   // offset and radius scale with the object
  // Scale 2 turns the offset into 2 and the radius into 1, so the centre is {7, 2} and the ray
  // meets it at y = 1.
  EXPECT_NEAR(ts.physics.RaycastAll({7, 0}, {0, 1}, 10).at(0).distance, 1.0f, 1e-4);
  c.SetRadius(0.25f);
  // The new radius is scaled too: 0.25 times 2 is 0.5, and 2 - 0.5 gives 1.5.
  EXPECT_NEAR(ts.physics.RaycastAll({7, 0}, {0, 1}, 10).at(0).distance, 1.5f, 1e-4);
  c.transform().SetLocalScale({0, 0, 1});                   // scaled to nothing: nothing to hit
  EXPECT_TRUE(NamesHit({7, 0}, {0, 1}, 10).empty());
}

TEST_F(PhysicsTest, DynamicBodyFallsAndCarriesItsTransformAndShape) {
  auto& c = Circle("ball", {0, 10});
  auto& rb = c.gameObject().AddComponent<engine::Rigidbody2D>();
  rb.SetAngularVelocity(90);
  ts.RunSeconds(1.0f);
  const engine::Vec3 p = c.transform().position();
  // Falling from rest for one second covers 4.905, which leaves the ball near 5.095.
  EXPECT_NEAR(p.y, 10 - 9.81f / 2, 0.3f);
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(rb.velocity().y, -9.81f, 0.3f);
  EXPECT_NEAR(c.transform().eulerAngles().z, 90, 2);
  EXPECT_NEAR(rb.angularVelocity(), 90, 1e-3);
  EXPECT_EQ(NamesHit({0, 0}, {0, 1}, 20).size(), 1u);
  // Ties the shape to the transform: the ray from below meets the ball's underside, one radius
  // under the position just read.
  EXPECT_NEAR(ts.physics.RaycastAll({0, 0}, {0, 1}, 20)[0].distance, p.y - 0.5f, 1e-3);

  // Both calls are needed for the ball to hang still: without gravity alone it would keep falling
  // at about 9.81 a second.
  rb.SetGravityScale(0);
  rb.SetVelocity({0, 0});
  ts.RunSeconds(0.5f);
  EXPECT_NEAR(c.transform().position().y, p.y, 1e-3);
}

TEST_F(PhysicsTest, KinematicAndUnsimulatedBodies) {
  SceneObject& mover = ts.scene.CreateObject("mover");
  auto& rb = mover.AddComponent<engine::Rigidbody2D>();
  rb.SetBodyType(engine::RigidbodyType2D::Kinematic);
  rb.SetVelocity({2, 0});
  ts.RunSeconds(1.0f);
  EXPECT_NEAR(mover.transform().position().x, 2, 0.05f);
  EXPECT_NEAR(mover.transform().position().y, 0, 1e-4);  // no gravity on kinematic bodies

  rb.SetSimulated(false);
  ts.RunSeconds(1.0f);
  // The velocity is still set, but an unsimulated body does not move by it; otherwise x would be
  // near 4.
  EXPECT_NEAR(mover.transform().position().x, 2, 0.05f);
}

// A rigid body with no collider is stepped by the world itself: it falls
// under gravity (scaled by its gravity scale) and keeps its spin, a
// kinematic one keeps its velocity, and once a collider is added it is a
// Box2D body that lands on the floor.
TEST_F(PhysicsTest, LoneBodyFallsUnderGravityUntilAColliderLetsItLand) {
  SceneObject& floor = ts.scene.CreateObject("floor");
  floor.AddComponent<BoxCollider2D>().SetSize({20, 1});
  SceneObject& lone = ts.scene.CreateObject("lone");
  lone.transform().SetPosition({0, 10, 0});
  auto& rb = lone.AddComponent<engine::Rigidbody2D>();
  rb.SetVelocity({1, 2});
  rb.SetAngularVelocity(90);
  ts.RunSeconds(1.0f);
  EXPECT_NEAR(lone.transform().position().x, 1, 0.05f);
  // That is 10 + 2 - 4.905 = 7.095.
  EXPECT_NEAR(lone.transform().position().y, 10 + 2 - 9.81f / 2, 0.15f);  // y0 + v t + g t^2 / 2
  EXPECT_NEAR(lone.transform().eulerAngles().z, 90, 2);
  EXPECT_NEAR(rb.velocity().y, 2 - 9.81f, 0.05f);

  SceneObject& floating = ts.scene.CreateObject("floating");
  auto& unweighted = floating.AddComponent<engine::Rigidbody2D>();
  unweighted.SetGravityScale(0);
  SceneObject& slider = ts.scene.CreateObject("slider");
  auto& kinematic = slider.AddComponent<engine::Rigidbody2D>();
  kinematic.SetBodyType(engine::RigidbodyType2D::Kinematic);
  kinematic.SetVelocity({0, 1});
  // The lone body goes on falling meanwhile, to about 10 + 4 - 19.62 = -5.6. It passes the floor
  // on the way, having no collider to stop it.
  ts.RunSeconds(1.0f);
  EXPECT_NEAR(floating.transform().position().y, 0, 1e-4);
  EXPECT_NEAR(slider.transform().position().y, 1, 0.05f);

  rb.SetSimulated(false);
  const float stoppedAt = lone.transform().position().y;
  ts.RunSeconds(0.5f);
  EXPECT_NEAR(lone.transform().position().y, stoppedAt, 1e-4);
  rb.SetSimulated(true);
  // Puts the body back above the floor and clears its downward speed before it gets a collider, so
  // the landing starts from rest.
  lone.transform().SetPosition({0, 10, 0});
  rb.SetVelocity({0, 0});
  lone.AddComponent<CircleCollider2D>().SetRadius(0.5f);
  ts.RunSeconds(3.0f);
  // The floor's top is at 0.5 and the circle's radius is 0.5, so it rests at 1. The 9 units of
  // fall take about 1.35 of the 3 seconds.
  EXPECT_NEAR(lone.transform().position().y, 1.0f, 0.1f);  // lands on the floor
}

TEST_F(PhysicsTest, IgnoredLayerPairsDoNotCollide) {
  SceneObject& floor = ts.scene.CreateObject("floor");
  floor.SetLayer(9);
  floor.AddComponent<BoxCollider2D>().SetSize({20, 1});
  // The circles are 4 apart, so they cannot touch each other, and both start above the 20-wide
  // floor.
  auto& stopped = Circle("stopped", {-2, 3}, 0.5f, 8);
  stopped.gameObject().AddComponent<engine::Rigidbody2D>();
  auto& through = Circle("through", {2, 3}, 0.5f, 10);
  through.gameObject().AddComponent<engine::Rigidbody2D>();
  ts.physics.IgnoreLayerCollision(10, 9);
  // Set as (10, 9) and read as (9, 10): the order of the pair does not matter.
  EXPECT_TRUE(ts.physics.GetIgnoreLayerCollision(9, 10));
  ts.RunSeconds(2.0f);
  EXPECT_NEAR(stopped.transform().position().y, 1.0f, 0.1f);  // resting on the floor
  // A free fall of two seconds covers 19.62, to about -16.6, far below anything the floor could
  // hold up.
  EXPECT_LT(through.transform().position().y, -5.0f);
}

}  // namespace
