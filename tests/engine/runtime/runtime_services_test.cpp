/*
 * Builds a runtime without a window and checks that the scene's services are the runtime's own
 * objects, that physics sees colliders made in the scene, and that quitting stops the frame loop.
 */
#include "engine/runtime/runtime.h"

#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"

namespace {

TEST(RuntimeServices, HeadlessRuntimeProvidesEveryServiceAndHonoursQuit) {
  engine::RuntimeOptions options;
  options.headless = true;
  engine::Runtime runtime(options);
  engine::Scene& scene = runtime.scene();
  EXPECT_EQ(scene.Service<engine::PhysicsWorld>(), &runtime.physics());
  EXPECT_EQ(scene.Service<engine::AudioSystem>(), &runtime.audio());
  EXPECT_EQ(scene.Service<engine::WebRequests>(), &runtime.web());
  EXPECT_EQ(scene.Service<engine::Resources>(), &runtime.resources());
  EXPECT_EQ(scene.Service<engine::Application>(), &runtime.application());

  // Headless links are recorded, never handed to a browser.
  auto* links = dynamic_cast<engine::RecordingLinkOpener*>(scene.Service<engine::LinkOpener>());
  ASSERT_TRUE(links);
  runtime.application().OpenURL("https://example.com/more-games");
  EXPECT_EQ(links->opened().size(), 1u);

  // Physics takes part in the frame: a collider made in the scene is hit.
  runtime.Load([](engine::Scene& s) { s.CreateObject("target").AddComponent<engine::CircleCollider2D>(); });
  // The ray starts at (0, -2) and goes up 5 units to (0, 3), through the collider at the origin,
  // before a single frame has run.
  EXPECT_EQ(runtime.physics().RaycastAll({0, -2}, {0, 1}, 5).size(), 1u);

  runtime.RunHeadless(3, 0.1f);
  EXPECT_EQ(scene.time().frameCount(), 3);
  runtime.application().Quit();
  // A hundred frames are asked for, but the count stays at 3 because the quit came first.
  runtime.RunHeadless(100, 0.1f);
  EXPECT_EQ(scene.time().frameCount(), 3);
}

}  // namespace
