// The HTTP backend against a real lanecutter-server on loopback: the
// availability notices (at start, and at a change found by the 10-second
// check), the calls, a session the server forgot, which failures of a post
// are passing ones, and the device id it keeps.
#include "services/sdk/http_backend.h"

#include <gtest/gtest.h>

#include "engine/util/base64.h"
#include <signal.h>

#include <chrono>
#include <thread>

#include "engine/io/preference_store.h"
#include "engine/io/web_requests.h"
#include "services/sdk/device_id.h"
#include "tests/support/backend_server.h"
#include "tests/support/http_test_server.h"
#include "tests/support/temp_dir.h"

namespace {

// Drives an HttpBackend frame by frame against a server process, with web requests, preferences
// and a hand-moved clock shared by all clients of a test. Member order matters because destruction
// runs in reverse: web goes before server, and the directory with the database goes last.
struct HttpBackendTest : testing::Test {
  testing_support::TempDir dir;
  engine::PreferenceStore prefs;
  // Before the web requests: they go first and close their kept-alive
  // connections, so the server stops at once.
  std::unique_ptr<testing_support::BackendServer> server;
  engine::WebRequests web;
  // The clock the backend reads, in seconds. Running frames does not move it, so a test decides
  // exactly when the next availability check falls due.
  double now = 1000;

  /// On a free port, or on `port` (a restart).
  void StartServer(const std::string& db = "backend.db", int port = 0) {
    // Assigning a new server destroys the one held before. A test that restarts on the same port
    // must therefore reset the old one first, so that the port is free when the new process
    // starts.
    server = std::make_unique<testing_support::BackendServer>(
        std::vector<std::string>{"--db", (dir / db).string(), "--port", std::to_string(port)});
    // ASSERT macros return without a value, so this has to be a void method and the server is
    // handed over through the member.
    ASSERT_TRUE(server->ok()) << server->process().output();
  }
  // Sends one score and runs frames until it is answered. A wait that runs out comes back as an
  // error reading "no answer", so callers can check hasErrors without looking at an optional.
  sdk::LogEventResponse Post(sdk::BackendSdk& backend, int64_t score) {
    std::optional<sdk::LogEventResponse> posted;
    backend.LogEvent("SUBMIT_SCORE",
                     {{"SCORE", score}, {"NAME", std::string("Ann")}, {"IMAGE", std::string("aHR0cDovL2EuYi9j")}},
                     [&](const sdk::LogEventResponse& r) { posted = r; });
    FramesUntil(backend, [&] { return posted.has_value(); });
    return posted.value_or(sdk::LogEventResponse{true, "no answer"});
  }
  // Logs in with an empty profile id, which stands for the device's own user.
  sdk::AuthenticationResponse LogIn(sdk::BackendSdk& backend) {
    std::optional<sdk::AuthenticationResponse> login;
    backend.AuthenticateDevice("", "Ann", [&](const sdk::AuthenticationResponse& r) { login = r; });
    FramesUntil(backend, [&] { return login.has_value(); });
    return login.value_or(sdk::AuthenticationResponse{});
  }
  /// `frames` frames of about 2 ms each.
  void Frames(sdk::BackendSdk& backend, int frames) {
    for (int i = 0; i < frames; ++i) {
      web.BeginFrame();
      backend.BeginFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // The clock is passed as a lambda over the fixture, so a change to now takes effect in clients
  // already connected. Clients must not outlive the fixture; the tests keep them as locals.
  std::unique_ptr<sdk::HttpBackend> Connect(const std::string& address) {
    return std::make_unique<sdk::HttpBackend>(address, web, prefs, [this] { return now; });
  }
  /// Frames (web requests first, as in the runtime) until `done` holds.
  void FramesUntil(sdk::BackendSdk& backend, const std::function<bool()>& done) {
    // The deadline uses the real clock and not now, which stands still during the loop and would
    // never end it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
      web.BeginFrame();
      backend.BeginFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
};

TEST_F(HttpBackendTest, ItLogsInPostsAndReadsTheLeaderboard) {
  StartServer();
  auto backend = Connect(server->url());
  EXPECT_EQ(backend->AvatarAddress(1), server->url() + "/v1/avatars/1.png");

  // A post before any login must still be answered, with an error, so a caller waiting on its
  // callback is not left hanging.
  std::optional<sdk::LogEventResponse> early;
  backend->LogEvent("SUBMIT_SCORE", {}, [&](const sdk::LogEventResponse& r) { early = r; });
  FramesUntil(*backend, [&] { return early.has_value(); });
  ASSERT_TRUE(early);
  EXPECT_TRUE(early->hasErrors);  // no token yet

  std::optional<sdk::AuthenticationResponse> login;
  backend->AuthenticateDevice("", "Ann", [&](const sdk::AuthenticationResponse& r) { login = r; });
  FramesUntil(*backend, [&] { return login.has_value(); });
  ASSERT_TRUE(login);
  ASSERT_FALSE(login->hasErrors) << login->error;

  std::optional<sdk::LogEventResponse> posted;
  backend->LogEvent("SUBMIT_SCORE",
                    {{"SCORE", int64_t{900}}, {"NAME", std::string("Ann")}, {"IMAGE", std::string("aHR0cDovL2EuYi9j")}},
                    [&](const sdk::LogEventResponse& r) { posted = r; });
  FramesUntil(*backend, [&] { return posted.has_value(); });
  ASSERT_TRUE(posted);
  EXPECT_FALSE(posted->hasErrors) << posted->error;
  // Two posts were made, but the early one failed and does not count.
  EXPECT_EQ(backend->eventsAccepted(), 1);

  std::optional<sdk::LeaderboardDataResponse> board;
  backend->LeaderboardData("Score_LeaderBoard", 10, [&](const sdk::LeaderboardDataResponse& r) { board = r; });
  FramesUntil(*backend, [&] { return board.has_value(); });
  ASSERT_TRUE(board);
  ASSERT_FALSE(board->hasErrors) << board->error;
  ASSERT_EQ(board->entries.size(), 1u);
  EXPECT_EQ(board->entries[0].data["SCORE"], 900);
  EXPECT_EQ(board->entries[0].data["userId"], login->userId);

  // The next run's client is the same device, so the same user.
  auto again = Connect(server->url());
  std::optional<sdk::AuthenticationResponse> second;
  again->AuthenticateDevice("", "Ann", [&](const sdk::AuthenticationResponse& r) { second = r; });
  FramesUntil(*again, [&] { return second.has_value(); });
  ASSERT_TRUE(second);
  // The new client has no session of its own, but it finds the device id in the shared preferences
  // and so gets the same user.
  EXPECT_EQ(second->userId, login->userId);
}

TEST_F(HttpBackendTest, DeletingTheAccountLeavesTheBoardWithoutThePlayerAndTheClientLoggedOut) {
  StartServer();
  auto backend = Connect(server->url());
  std::optional<sdk::AuthenticationResponse> login;
  backend->AuthenticateDevice("", "Ann", [&](const sdk::AuthenticationResponse& r) { login = r; });
  FramesUntil(*backend, [&] { return login.has_value(); });
  ASSERT_TRUE(login && !login->hasErrors);
  std::optional<sdk::LogEventResponse> posted;
  backend->LogEvent("SUBMIT_SCORE",
                    {{"SCORE", int64_t{900}}, {"NAME", std::string("Ann")}, {"IMAGE", std::string("aHR0cDovL2EuYi9j")}},
                    [&](const sdk::LogEventResponse& r) { posted = r; });
  FramesUntil(*backend, [&] { return posted.has_value(); });
  ASSERT_TRUE(posted && !posted->hasErrors);

  std::optional<sdk::DeleteAccountResponse> deleted;
  backend->DeleteAccount([&](const sdk::DeleteAccountResponse& r) { deleted = r; });
  FramesUntil(*backend, [&] { return deleted.has_value(); });
  ASSERT_TRUE(deleted);
  EXPECT_FALSE(deleted->hasErrors) << deleted->error;
  // A second delete is refused for want of a session, which shows that the first one also dropped
  // the client's login.
  std::optional<sdk::DeleteAccountResponse> again;
  backend->DeleteAccount([&](const sdk::DeleteAccountResponse& r) { again = r; });
  FramesUntil(*backend, [&] { return again.has_value(); });
  ASSERT_TRUE(again);
  EXPECT_EQ(again->error, "not authenticated with the backend");

  // Logged in again, the device is a new player on an empty board.
  std::optional<sdk::AuthenticationResponse> fresh;
  backend->AuthenticateDevice("", "Ann", [&](const sdk::AuthenticationResponse& r) { fresh = r; });
  FramesUntil(*backend, [&] { return fresh.has_value(); });
  ASSERT_TRUE(fresh && !fresh->hasErrors);
  // The device id has not changed, but the account it led to is gone, so the server makes a new
  // user for it.
  EXPECT_NE(fresh->userId, login->userId);
  std::optional<sdk::LeaderboardDataResponse> board;
  backend->LeaderboardData("Score_LeaderBoard", 10, [&](const sdk::LeaderboardDataResponse& r) { board = r; });
  FramesUntil(*backend, [&] { return board.has_value(); });
  ASSERT_TRUE(board && !board->hasErrors);
  EXPECT_TRUE(board->entries.empty());
}

// Traced on the fake clock: the first check at 1000 finds the server, nothing is checked at 1005,
// the check at 1010 finds it gone, and the one at 1020 finds no change. That makes two notices,
// true and then false.
TEST_F(HttpBackendTest, AvailabilityIsNoticedAtStartAndAtEachChange) {
  StartServer();
  auto backend = Connect(server->url());
  std::vector<bool> heard;
  backend->AddAvailabilityListener([&](bool a) { heard.push_back(a); });
  FramesUntil(*backend, [&] { return !heard.empty(); });
  EXPECT_EQ(heard, std::vector<bool>{true});

  now += 5;  // no check before 10 s
  // The server stops while no check is due, so the loss has to stay unnoticed until the clock
  // reaches 1010.
  server.reset();
  Frames(*backend, 50);
  EXPECT_EQ(heard.size(), 1u);
  now += 5;
  // The clock now stands 10 seconds past the start, so the check is due and its failure can be
  // waited for.
  FramesUntil(*backend, [&] { return heard.size() > 1; });
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  now += 10;  // still down: a check, but no notice
  Frames(*backend, 50);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(HttpBackendTest, AnEntrysReplayDownloadsAsItWasPosted) {
  StartServer();
  auto backend = Connect(server->url());
  std::optional<sdk::AuthenticationResponse> login;
  backend->AuthenticateDevice("", "Ann", [&](const sdk::AuthenticationResponse& r) { login = r; });
  FramesUntil(*backend, [&] { return login.has_value(); });
  ASSERT_TRUE(login && !login->hasErrors);

  // The explicit length is needed because the text holds a zero byte; without it the string would
  // end after LCRP. The 19 bytes are the 18 written ones and the literal's closing zero. Zero,
  // control and non-ASCII bytes all have to survive Base64, the server's store and the download.
  const std::string replay("LCRP\0\1 any bytes \xff", 19);
  std::optional<sdk::LogEventResponse> posted;
  backend->LogEvent("SUBMIT_SCORE",
                    {{"SCORE", int64_t{900}},
                     {"NAME", std::string("Ann")},
                     {"IMAGE", std::string("aHR0cDovL2EuYi9j")},
                     {"REPLAY", engine::Base64Encode(replay)}},
                    [&](const sdk::LogEventResponse& r) { posted = r; });
  FramesUntil(*backend, [&] { return posted.has_value(); });
  ASSERT_TRUE(posted && !posted->hasErrors);

  std::optional<sdk::ReplayDataResponse> mine, nobody;
  backend->ReplayData("Score_LeaderBoard", login->userId, [&](const sdk::ReplayDataResponse& r) { mine = r; });
  // Both requests are in flight together, so each answer must reach its own callback. An unknown
  // user is an error, not an empty replay.
  backend->ReplayData("Score_LeaderBoard", "nobody", [&](const sdk::ReplayDataResponse& r) { nobody = r; });
  FramesUntil(*backend, [&] { return mine.has_value() && nobody.has_value(); });
  ASSERT_TRUE(mine && nobody);
  ASSERT_FALSE(mine->hasErrors) << mine->error;
  EXPECT_EQ(mine->replay, replay);
  EXPECT_EQ(mine->verified, false);  // this server verifies nothing
  EXPECT_TRUE(nobody->hasErrors);
}

// The client holds a token the new server has never seen. One Post call has to cover the refusal,
// the new login and the second sending, and the caller sees only the final success.
TEST_F(HttpBackendTest, AServerRestartedWithAFreshStoreIsLoggedInAgainAndTheCallSentAnew) {
  StartServer();
  auto backend = Connect(server->url());
  std::vector<std::string> renewed;
  backend->SetSessionListener([&](const std::string& userId) { renewed.push_back(userId); });
  const auto first = LogIn(*backend);
  ASSERT_FALSE(first.hasErrors) << first.error;
  // This score goes to the first database, so finding only 900 on the board later proves that the
  // answers come from the fresh one.
  ASSERT_FALSE(Post(*backend, 100).hasErrors);

  // Read before the reset destroys the server. The client keeps the address it was made with, so
  // the replacement must listen on the same port.
  const int port = server->port();
  server.reset();
  StartServer("fresh.db", port);  // knows no session and no user
  const auto posted = Post(*backend, 900);
  EXPECT_FALSE(posted.hasErrors) << posted.error;
  // Only the renewal is reported. The explicit login above already answered through its own
  // callback and adds nothing here.
  ASSERT_EQ(renewed.size(), 1u);
  EXPECT_NE(renewed[0], first.userId);  // the fresh store's user for this device
  std::optional<sdk::LeaderboardDataResponse> board;
  backend->LeaderboardData("Score_LeaderBoard", 10, [&](const sdk::LeaderboardDataResponse& r) { board = r; });
  FramesUntil(*backend, [&] { return board.has_value(); });
  ASSERT_TRUE(board && !board->hasErrors);
  ASSERT_EQ(board->entries.size(), 1u);
  EXPECT_EQ(board->entries[0].data["SCORE"], 900);
  // Reading the board needed no further login, so the count stays at 1.
  EXPECT_EQ(renewed.size(), 1u);  // the new session serves on
}

// Tells failures worth repeating from final ones. 503, 429 and 500 are transient, while 400 and
// 401 are not, since sending the same post again would not help. The wait comes from the
// Retry-After header and is 0 without one.
TEST_F(HttpBackendTest, APostThatFailedForAPassingReasonSaysSoWithTheWaitAskedFor) {
  struct Case {
    const char* what;
    int status;
    const char* retryAfter;
    bool transient;
    long wait;
  };
  const Case cases[] = {{"store down", 503, "5", true, 5},       {"rate limited", 429, "1", true, 1},
                        {"a server failure", 500, nullptr, true, 0}, {"a bad post", 400, nullptr, false, 0},
                        {"a forgotten session", 401, nullptr, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the login path succeeds; any other path gets the status of the case. The post thus goes
    // out with a token and fails for the reason under test. In the 401 case a renewed login works
    // but the post is refused again, so it has to end as a failure.
    testing_support::HttpTestServer standIn([&c](const std::string& path) {
      testing_support::HttpTestServer::Response r;
      if (path == "/v1/auth/device") {
        r.body = R"({"userId": "u1", "token": "t1"})";
      } else {
        r.status = c.status;
        r.body = R"({"error": "no"})";
        if (c.retryAfter) r.headers = {{"Retry-After", c.retryAfter}};
      }
      return r;
    });
    auto backend = Connect(standIn.Url(""));
    ASSERT_FALSE(LogIn(*backend).hasErrors);
    const auto posted = Post(*backend, 100);
    EXPECT_TRUE(posted.hasErrors);
    EXPECT_EQ(posted.transient, c.transient) << posted.error;
    EXPECT_EQ(posted.retryAfterSeconds, c.wait);
  }
  // The server gone after the login: a lost connection is a passing failure too.
  StartServer();
  auto backend = Connect(server->url());
  ASSERT_FALSE(LogIn(*backend).hasErrors);
  // Stopped only after the login, so that the post itself meets the lost connection.
  server.reset();
  const auto lost = Post(*backend, 100);
  EXPECT_TRUE(lost.hasErrors);
  EXPECT_TRUE(lost.transient) << lost.error;
}

TEST_F(HttpBackendTest, AnAddressWithNoServerIsUnavailableAtStart) {
  // A port nobody listens on. The clock is not moved, so the first check must run at once and
  // report false instead of staying silent until a server appears.
  auto backend = Connect("http://127.0.0.1:" + std::to_string(testing_support::HttpTestServer::UnusedPort()));
  std::vector<bool> heard;
  backend->AddAvailabilityListener([&](bool a) { heard.push_back(a); });
  FramesUntil(*backend, [&] { return !heard.empty(); });
  EXPECT_EQ(heard, std::vector<bool>{false});
}

// Each store gets an id of its own, and asking again returns the stored one. The malformed value
// has a space and an exclamation mark in it, and it must be replaced, not passed on.
TEST(DeviceIdTest, MadeOnceAndKeptAndAMalformedOneIsReplaced) {
  engine::PreferenceStore prefs, other;
  const std::string id = sdk::DeviceId(prefs);
  EXPECT_GE(id.size(), 16u);
  EXPECT_EQ(sdk::DeviceId(prefs), id);
  EXPECT_NE(sdk::DeviceId(other), id);
  prefs.SetString(sdk::kDeviceIdKey, "bad id!");
  EXPECT_NE(sdk::DeviceId(prefs), "bad id!");
}

// Equal seeds give equal ids in separate stores, as with 2 in a and b, and seed 3 gives another.
// The seed counts only while the store is empty: the id is then saved, and DeviceId returns it
// from there.
TEST(DeviceIdTest, AHeadlessRunsIdComesFromItsSeedWhenNoneIsStored) {
  engine::PreferenceStore a, b, c, installed;
  const std::string id = sdk::SeededDeviceId(a, 2);
  EXPECT_EQ(sdk::SeededDeviceId(b, 2), id);
  EXPECT_NE(sdk::SeededDeviceId(c, 3), id);
  EXPECT_EQ(sdk::DeviceId(a), id);  // kept, as any id
  const std::string own = sdk::DeviceId(installed);
  EXPECT_EQ(sdk::SeededDeviceId(installed, 2), own);  // an id already there stays
}

}  // namespace
