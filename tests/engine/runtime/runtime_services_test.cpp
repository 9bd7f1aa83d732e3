/*
 * Runs a headless runtime and checks its wiring from outside. The scene must hand out the very
 * service objects the runtime owns, the physics world must see colliders made in the scene, and
 * quitting must stop the frame loop. A local HTTP server then shows what product name and version
 * reach the wire in a web request.
 */
#include "engine/runtime/runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/physics/collider2d.h"
#include "tests/support/http_test_server.h"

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
  // The ray starts two units below the origin and runs five units up, so it crosses the circle. No
  // frame has run yet: the collider can be hit as soon as the load is done.
  EXPECT_EQ(runtime.physics().RaycastAll({0, -2}, {0, 1}, 5).size(), 1u);

  runtime.RunHeadless(3, 0.1f);
  EXPECT_EQ(scene.time().frameCount(), 3);
  runtime.application().Quit();
  // After Quit none of the hundred frames asked for begins, so the count stays at 3.
  runtime.RunHeadless(100, 0.1f);
  EXPECT_EQ(scene.time().frameCount(), 3);
}

TEST(RuntimeServices, WebRequestsNameTheProductTheApplicationGave) {
  testing_support::HttpTestServer server([](const std::string&) { return testing_support::HttpTestServer::Response{}; });
  const struct {
    const char* name;
    const char* version;
    const char* header;  // as sent, in lower case; nullptr: no User-Agent at all
  } cases[] = {
      {"Sprites", "2.5", "user-agent: sprites/2.5\r\n"},
      {"Sprites", "", "user-agent: sprites\r\n"},
      {"", "2.5", nullptr},
  };
  for (const auto& c : cases) {
    engine::RuntimeOptions options;
    options.headless = true;
    options.application.productName = c.name;
    options.application.productVersion = c.version;
    engine::Runtime runtime(options);
    const auto request = runtime.web().GetText(server.Url("/who"));
    runtime.RunHeadless(1, 0.1f);  // a headless frame waits for the answer
    ASSERT_TRUE(request->succeeded()) << request->error();
    std::string sent = server.LastRequest();
    // HTTP header names may come in either case, so the request is lowered before the search. The
    // unsigned char parameter matters because tolower is undefined for negative values other than
    // EOF.
    std::transform(sent.begin(), sent.end(), sent.begin(), [](unsigned char ch) { return std::tolower(ch); });
    // The expected text includes the line end, so "sprites" without a version also proves that no
    // slash or number follows it.
    if (c.header) EXPECT_NE(sent.find(c.header), std::string::npos) << sent;
    else EXPECT_EQ(sent.find("user-agent"), std::string::npos) << sent;
  }
}

}  // namespace
