/*
 * Runs WebRequests against a small local HTTP server and local files, and checks the text,
 * textures, status codes and errors that come out. A request is started by a Get or Post call,
 * moves on in the background, and is only marked done inside BeginFrame, so each test has to drive
 * frames, either directly, through Await or through a scene. Serve picks the answer by path, which
 * lets a test choose a good, oversized, hanging or damaged reply by its link alone. Picture
 * requests also need a texture source, set on the WebRequests object beforehand.
 */
#include "engine/io/web_requests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/render/sprite_assets.h"
#include "engine/render/texture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/picture_files.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_scene.h"

namespace {

using testing_support::HttpTestServer;
using Response = HttpTestServer::Response;

Response Serve(const std::string& path) {
  if (path == "/hello") return {200, "hello, lanes", {}};
  if (path == "/missing") return {404, "<html>no</html>", {}};
  if (path == "/hang") return {200, "", {}, true, true};
  // One byte over the limit of 1 << 20 = 1048576 bytes that the text test expects; /exact below
  // sits right on it and must still succeed.
  if (path == "/big") return {200, std::string((1 << 20) + 1, 'x'), {}};
  // The same oversized body with the fourth field switched off, so the limit has to hold for this
  // form of reply as well.
  if (path == "/big-unsized") return {200, std::string((1 << 20) + 1, 'x'), {}, false};
  if (path == "/exact") return {200, std::string(1 << 20, 'x'), {}};
  if (path == "/picture") return {200, [] { auto p = testing_support::MakePng(5, 3); return std::string(p.begin(), p.end()); }(), {}};
  if (path == "/huge-picture") {
    // One pixel wider than the 4096 the picture test names in its expected error.
    auto p = testing_support::MakePng(4097, 2);
    return {200, std::string(p.begin(), p.end()), {}};
  }
  if (path == "/damaged-picture") {  // a sound header and chunks over pixels that do not inflate
    auto p = testing_support::MakePng(5, 3);
    const auto idat = std::string(p.begin(), p.end()).find("IDAT");
    // Skips the four letters of the chunk type and flips bits in the ten bytes after them. The
    // header chunk stands earlier in the file and stays intact, so the size can still be read.
    for (size_t i = idat + 4; i < idat + 14 && i < p.size(); ++i) p[i] ^= 0x5a;
    return {200, std::string(p.begin(), p.end()), {}};
  }
  if (path == "/redirect") return {302, "", {{"Location", "/hello"}}};
  // Redirects to itself, so the request ends only when the client stops following.
  if (path == "/loop") return {302, "", {{"Location", "/loop"}}};
  if (path == "/to-file") return {302, "", {{"Location", "file:///etc/hostname"}}};
  // Unknown paths such as /page get status 200 with HTML, so a picture request has to judge the
  // body and not just the status.
  return {200, "<html>a page, not a picture</html>", {}};
}

struct WebTest : ::testing::Test {
  HttpTestServer server{&Serve};
  testing_support::FakeTextureSource textures;

  /// Completes frames until the request is done (bounded).
  static void Await(engine::WebRequests& web, const engine::WebRequest& request) {
    // The steady clock keeps the ten seconds true if the system time is changed. Running out of
    // time is not a failure here: callers must check the request themselves afterwards.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
      // Completion happens in this call; the short sleep after it gives the transfer time to move
      // on between frames.
      web.BeginFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
};

TEST_F(WebTest, TextRequestsSucceedOrEndWithAReadableError) {
  engine::WebRequestLimits limits;
  // Makes /hang end after 0.3 seconds, well inside the ten that Await allows.
  limits.totalTimeoutMs = 300;
  engine::WebRequests web(limits);
  const struct {
    std::string url;
    const char* error;  // nullptr: success
    // Zero where no status is expected, as for a refused link. A failed request can still carry
    // one: /big keeps its 200 and /loop its 302.
    long status;
  } cases[] = {
      {server.Url("/hello"), nullptr, 200},
      {server.Url("/redirect"), nullptr, 200},
      {server.Url("/exact"), nullptr, 200},
      {server.Url("/missing"), "HTTP status 404", 404},
      {server.Url("/hang"), "timed out", 0},
      {server.Url("/big"), "larger than 1048576 bytes", 200},
      {server.Url("/big-unsized"), "larger than 1048576 bytes", 200},
      {server.Url("/loop"), "redirect", 302},
      {server.Url("/to-file"), "protocol", 302},
      {"http://127.0.0.1:" + std::to_string(HttpTestServer::UnusedPort()) + "/", "connect", 0},
      {"ftp://127.0.0.1/file", "only http, https and file links", 0},
      {"not a link", "only http, https and file links", 0},
  };
  std::vector<std::shared_ptr<engine::WebRequest>> requests;
  for (const auto& c : cases) requests.push_back(web.GetText(c.url));  // all at once, in the background
  EXPECT_FALSE(requests[0]->isDone());  // nothing completes outside the frame loop
  for (size_t i = 0; i < requests.size(); ++i) {
    // The frames run here serve every request in flight, so later ones are often done before their
    // turn.
    Await(web, *requests[i]);
    const auto& r = *requests[i];
    ASSERT_TRUE(r.isDone()) << cases[i].url;
    EXPECT_EQ(r.responseCode(), cases[i].status) << cases[i].url;
    if (!cases[i].error) {
      EXPECT_TRUE(r.succeeded()) << cases[i].url << ": " << r.error();
    } else {
      EXPECT_FALSE(r.succeeded()) << cases[i].url;
      EXPECT_NE(r.error().find(cases[i].error), std::string::npos) << cases[i].url << ": " << r.error();
      // Even /missing, whose reply has a body, must not expose it as text.
      EXPECT_TRUE(r.text().empty()) << cases[i].url;
    }
  }
  // These indices follow the order of the table above: /hello, /redirect, /exact.
  EXPECT_EQ(requests[0]->text(), "hello, lanes");
  EXPECT_EQ(requests[1]->text(), "hello, lanes");
  EXPECT_EQ(requests[2]->text().size(), 1u << 20);
  EXPECT_EQ(web.pending(), 0u);
}

TEST_F(WebTest, PostsSendTheirBodyAndHeadersAndGetsTheirHeaders) {
  engine::WebRequests web;
  const std::string body = R"({"deviceId": "d\u00e9", "n": 1})";
  const auto post = web.PostText(server.Url("/hello"), body, {"Content-Type: application/json", "Authorization: Bearer t0k"});
  Await(web, *post);
  ASSERT_TRUE(post->succeeded()) << post->error();
  EXPECT_EQ(post->text(), "hello, lanes");
  const std::string seen = server.LastRequest();
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(seen.rfind("POST /hello HTTP/1.1\r\n", 0), 0u) << seen;
  EXPECT_NE(seen.find("\r\nAuthorization: Bearer t0k\r\n"), std::string::npos) << seen;
  EXPECT_NE(seen.find("\r\nContent-Type: application/json\r\n"), std::string::npos) << seen;
  EXPECT_EQ(seen.substr(seen.size() - body.size()), body);

  const auto get = web.GetText(server.Url("/hello"), {"Authorization: Bearer other"});
  Await(web, *get);
  ASSERT_TRUE(get->succeeded()) << get->error();
  EXPECT_EQ(server.LastRequest().rfind("GET /hello HTTP/1.1\r\n", 0), 0u);
  EXPECT_NE(server.LastRequest().find("\r\nAuthorization: Bearer other\r\n"), std::string::npos);

  // The refusal of other schemes holds for posts too.
  const auto refused = web.PostText("ftp://127.0.0.1/x", body);
  Await(web, *refused);
  EXPECT_NE(refused->error().find("only http, https and file links"), std::string::npos);
}

TEST_F(WebTest, SettlingCompletesRequestsInTheNextFrameAndGivesUpOnAHangingOneAtTheLimit) {
  testing_support::TempDir dir;
  engine::WebRequests web;
  web.SetSettle(true);
  std::vector<std::shared_ptr<engine::WebRequest>> done;
  for (int i = 0; i < 8; ++i) {
    testing_support::WriteFile(dir / (std::to_string(i) + ".txt"), std::string(1000, 'a'));
    done.push_back(web.GetText("file://" + (dir / (std::to_string(i) + ".txt")).string()));
  }
  // Lands at index 8, after the eight files at 0 to 7, and is the one that must fail.
  done.push_back(web.GetText("file://" + (dir / "missing.txt").string()));
  HttpTestServer::Response answer;
  answer.body = "hello";
  HttpTestServer quick([answer](const std::string&) { return answer; });
  done.push_back(web.GetText(quick.Url("/hello")));
  HttpTestServer::Response hang;
  hang.hang = true;
  HttpTestServer slow([hang](const std::string&) { return hang; });
  const auto remote = web.GetText(slow.Url("/never"));
  // A single frame, without Await: with settling on, this call itself waits for the ten requests
  // in `done`, but gives up on the hanging one.
  web.BeginFrame();
  for (const auto& request : done) EXPECT_TRUE(request->isDone()) << request->url();
  EXPECT_FALSE(done[8]->succeeded());
  EXPECT_EQ(done.back()->text(), "hello");
  EXPECT_FALSE(remote->isDone()) << "a hanging request holds a frame only up to the limit";
}

TEST_F(WebTest, FileLinksAreReadAsLocalFiles) {
  testing_support::TempDir dir;
  testing_support::WriteFile(dir / "list.json", std::string(R"({"elements": []})"));
  testing_support::WriteFile(dir / "a list.json", std::string("[]"));
  const std::string folder = dir.path().string();
  const struct {
    std::string url;
    const char* text;  // nullptr: refused
  } cases[] = {
      {"file://" + folder + "/list.json", R"({"elements": []})"},
      {"FILE://localhost" + folder + "/list.json", R"({"elements": []})"},
      {"file://" + folder + "/a%20list.json", "[]"},
      {"file://" + folder + "/missing.json", nullptr},
      {"file://" + folder, nullptr},  // a folder
      {"file://elsewhere" + folder + "/list.json", nullptr},
  };
  engine::WebRequests web;
  for (const auto& c : cases) {
    auto request = web.GetText(c.url);
    Await(web, *request);
    EXPECT_EQ(request->succeeded(), c.text != nullptr) << c.url << ": " << request->error();
    if (c.text) {
      EXPECT_EQ(request->text(), c.text) << c.url;
    }
  }
}

TEST_F(WebTest, PicturesBecomeTexturesAndBadPicturesAreErrors) {
  engine::WebRequests web;
  // Requested before a texture source is set, which must end in an error of its own.
  auto noRenderer = web.GetPicture(server.Url("/picture"));
  Await(web, *noRenderer);
  EXPECT_NE(noRenderer->error().find("no renderer"), std::string::npos);

  web.SetTextureSource(&textures);
  auto good = web.GetPicture(server.Url("/picture"));
  auto page = web.GetPicture(server.Url("/page"));
  auto huge = web.GetPicture(server.Url("/huge-picture"));
  auto missing = web.GetPicture(server.Url("/missing"));
  // The list holds pointers to the shared pointers, hence the double dereference.
  for (auto* r : {&good, &page, &huge, &missing}) Await(web, **r);

  ASSERT_TRUE(good->succeeded()) << good->error();
  ASSERT_TRUE(good->texture());
  EXPECT_EQ(good->texture()->width(), 5);
  EXPECT_EQ(good->texture()->height(), 3);
  EXPECT_NE(page->error().find("not a PNG or JPEG picture"), std::string::npos) << page->error();
  EXPECT_NE(huge->error().find("more than 4096 on a side"), std::string::npos) << huge->error();
  EXPECT_NE(missing->error().find("404"), std::string::npos);
  EXPECT_FALSE(page->texture());
  // Only the good picture reached the texture source; the page, the oversized picture and the 404
  // made nothing.
  EXPECT_EQ(textures.made(), 1);
}

TEST_F(WebTest, DownloadedPicturesAreDecodedOnlyWhenTheirPixelsAreFirstWanted) {
  engine::WebRequests web;
  engine::PixelTextureSource pixels;
  web.SetTextureSource(&pixels);
  auto good = web.GetPicture(server.Url("/picture"));
  auto damaged = web.GetPicture(server.Url("/damaged-picture"));
  for (auto* r : {&good, &damaged}) Await(web, **r);
  ASSERT_TRUE(good->succeeded()) << good->error();
  ASSERT_TRUE(damaged->succeeded()) << "only decoding finds the damage";

  auto texture = std::dynamic_pointer_cast<engine::Texture>(good->texture());
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 5);
  EXPECT_EQ(texture->residentBytes(), 0u) << "no pixels before anyone wants them";
  // The last pixel of a 5 by 3 picture. Asking for it triggers the decoding, after which 5 * 3 * 4
  // = 60 bytes are held.
  EXPECT_EQ(texture->GetPixel(4, 2).r, 1.0f);
  EXPECT_EQ(texture->residentBytes(), 5u * 3 * 4);
  texture->ReleasePixels();  // as once uploaded: the kept bytes decode again
  EXPECT_EQ(texture->residentBytes(), 0u);
  EXPECT_EQ(texture->GetPixel(0, 0).r, 1.0f);

  // Must be in place before GetPixel, since the damage is first met and logged there.
  engine::Log::Capture log;
  auto broken = std::dynamic_pointer_cast<engine::Texture>(damaged->texture());
  ASSERT_TRUE(broken);
  // A picture that cannot be decoded reads as transparent rather than failing the caller.
  EXPECT_EQ(broken->GetPixel(1, 1).a, 0.0f);
  EXPECT_GE(log.Count(engine::LogLevel::Error, "damaged-picture"), 1u);
}

// A routine that awaits a request, as the cross-promotion and avatars do.
class Fetcher : public engine::Behaviour {
 public:
  std::string text;
  std::string error;
  // Stays -1 until the routine has run to its end, which the test's loop uses as its stop sign.
  int frameDone = -1;
  // The link is taken by value because a coroutine can outlive the argument it was called with.
  engine::Routine Fetch(std::string url) {
    // The local shared pointer lives in the coroutine's frame and keeps the request alive across
    // the wait.
    auto request = scene().Service<engine::WebRequests>()->GetText(std::move(url));
    co_await request->Wait();
    text = request->text();
    error = request->error();
    frameDone = static_cast<int>(scene().time().frameCount());
  }
};

TEST_F(WebTest, RoutineResumesInTheFrameTheRequestCompletes) {
  testing_support::TestScene ts;
  engine::WebRequests web;
  // Provide lets Fetch find the object through Service, and AddSystem has the scene's frames drive
  // it; the routines need both.
  ts.scene.Provide(&web);
  ts.scene.AddSystem(web);
  auto& fetcher = ts.scene.CreateObject("fetcher").AddComponent<Fetcher>();
  fetcher.StartRoutine(fetcher.Fetch(server.Url("/hello")));
  auto& failing = ts.scene.CreateObject("failing").AddComponent<Fetcher>();
  failing.StartRoutine(failing.Fetch(server.Url("/missing")));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Goes on until both routines have finished, the failing one included: an error has to resume
  // its waiter too.
  while ((fetcher.frameDone < 0 || failing.frameDone < 0) && std::chrono::steady_clock::now() < deadline) {
    ts.Run(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(fetcher.text, "hello, lanes");
  EXPECT_TRUE(fetcher.error.empty());
  EXPECT_NE(failing.error.find("404"), std::string::npos);
  EXPECT_GT(fetcher.frameDone, 0);
}

}  // namespace
