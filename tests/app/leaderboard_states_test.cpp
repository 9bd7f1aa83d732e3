// What the leaderboard panel says when the backend is in trouble, in whole
// programs: no server at the address, a server that answers the board with
// an error or with an empty board, and a real lanecutter-server killed after
// the login. Only a real empty answer says "No scores yet"; every trouble
// says that the board cannot be reached.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "app/report.h"
#include "content/game_scene.h"
#include "engine/runtime/runtime.h"
#include "engine/util/base64.h"
#include "run/game_session.h"
#include "run/synthetic_taps.h"
#include "services/login_state.h"
#include "services/sdk/backend_choice.h"
#include "tests/support/backend_server.h"
#include "tests/support/http_test_server.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::HttpTestServer;

/// The README's scripted look at the board, against `backend`; the panel as
/// the report draws it after 15 s of game time.
nlohmann::json BoardAfterScriptedLook(const std::string& backend) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir / "config" / "lanecutter");
  std::ofstream(dir / "config" / "lanecutter" / "services.json") << R"({"backend": ")" << backend << R"("})";
  std::ofstream(dir / "script.txt") << "2 click LeaderboardButton\n3 type Ann\n4 click Avatar2\n5 click LoginOkButton\n";
  const auto run = testing_support::RunLanecutter("--headless --frames 300 --dt 0.05 --seed 2 --data-dir " +
                                                      (dir / "player").string() + " --script " +
                                                      (dir / "script.txt").string() + " --report -",
                                                  (dir / "config").string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return testing_support::ReportOf(run)["leaderboard"];
}

/// A server that logs anyone in and answers the board with `board`.
std::unique_ptr<HttpTestServer> StandIn(HttpTestServer::Response board) {
  return std::make_unique<HttpTestServer>(
      [board](const std::string& path) {
        HttpTestServer::Response r;
        if (path == "/v1/health") r.body = R"({"ok": true, "store": "ok"})";
        else if (path == "/v1/auth/device") r.body = R"({"userId": "u1", "token": "t1"})";
        else if (path == "/v1/events") r.body = "{}";
        else if (path.rfind("/v1/leaderboards/", 0) == 0) r = board;
        else r.status = 404;
        return r;
      },
      60);
}

TEST(LeaderboardStatesTest, TheScriptedLookSaysWhatIsTrue) {
  HttpTestServer::Response failing, empty;
  failing.status = 500;
  failing.body = R"({"error": "the store failed"})";
  empty.body = R"({"entries": []})";
  struct Case {
    const char* what;
    std::unique_ptr<HttpTestServer> server;  // none: nothing listens
    bool unreachable;
  };
  Case cases[] = {{"no server", nullptr, true},
                  {"the board answers 500", StandIn(failing), true},
                  {"an empty board", StandIn(empty), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int port = c.server ? c.server->port() : HttpTestServer::UnusedPort();
    const auto board = BoardAfterScriptedLook("http://127.0.0.1:" + std::to_string(port));
    ASSERT_TRUE(board.is_object());
    EXPECT_EQ(board["connecting"], false);
    EXPECT_EQ(board["unreachable"], c.unreachable);
    EXPECT_EQ(board["notFound"], !c.unreachable);
    EXPECT_EQ(board["rows"], nlohmann::json::array());
  }
}

TEST(LeaderboardStatesTest, AServerKilledAfterTheLoginLeavesTheBoardUnreachable) {
  testing_support::TempDir dir;
  auto server = std::make_unique<testing_support::BackendServer>(
      std::vector<std::string>{"--db", (dir / "backend.db").string()});
  ASSERT_TRUE(server->ok()) << server->process().output();
  engine::RuntimeOptions options;
  options.headless = true;
  options.dataDirectory = dir / "player";
  engine::Runtime runtime(options);
  sdk::ProvidedBackend backend(runtime.scene(),
                               sdk::MakeBackendSdk(server->url(), *options.dataDirectory, runtime.web(), runtime.prefs()));
  GameSession session(runtime, BuildGameScene);
  LoginState& login = runtime.scene().session().Get<LoginState>();
  login.profileName = "Ann";
  login.profileImage = engine::Base64Encode(backend.get()->AvatarAddress(0));
  for (int frame = 0; frame < 400 && !login.authenticated; ++frame) session.Step(0.05f);
  ASSERT_TRUE(login.authenticated);

  server.reset();
  const auto button = ActiveUiCentre(runtime.scene(), "LeaderboardButton");
  ASSERT_TRUE(button);
  session.taps().Tap(*button);
  nlohmann::json board;
  for (int frame = 0; frame < 100; ++frame) {
    session.Step(0.05f);
    board = BuildReport(runtime, session.frames())["leaderboard"];
    if (board.is_object() && board["unreachable"] == true) break;
  }
  ASSERT_TRUE(board.is_object());
  EXPECT_EQ(board["unreachable"], true);
  EXPECT_EQ(board["notFound"], false);
  EXPECT_EQ(board["connecting"], false);
}

}  // namespace
