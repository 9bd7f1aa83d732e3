// lanecutter-server as a real process, seen as its operators see it: the
// SQLite log's size under steady posting, work it acknowledged surviving a
// restart, health and readiness while the store fails and after it is back,
// the metrics listener, and sessions deleted from the database.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/backend_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/throwaway_postgres.h"

namespace {

using testing_support::BackendServer;

// Pads the number to twelve digits: 2 gives "device-000000000002", the same form as the ids
// written out in the tests below, so numbers used here must not collide with those.
std::string DeviceId(int i) {
  char id[32];
  std::snprintf(id, sizeof id, "device-%012d", i);
  return id;
}

/// Logs `count` devices in over `connections` kept-alive connections; how many got 200.
int LoginMany(int port, int count, int connections) {
  // The threads share `next` as a ticket counter: next++ gives a number to one thread only, so no
  // device logs in twice and a slow connection simply takes fewer. A thread ends on drawing a
  // number of `count` or more.
  std::atomic<int> next{0}, ok{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < connections; ++t)
    threads.emplace_back([&] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      for (int i; (i = next++) < count;) {
        const auto r = client.Post("/v1/auth/device",
                                   nlohmann::json{{"deviceId", DeviceId(i)}, {"displayName", "P"}}.dump(),
                                   "application/json");
        // Adds 1 for a 200 and 0 otherwise; a request that got no answer has an empty result,
        // which is tested before its status is read.
        ok += r && r->status == 200;
      }
    });
  for (auto& t : threads) t.join();
  return ok;
}

TEST(ServerOperationsTest, TheSqliteLogStaysSmallThroughSteadyWrites) {
  testing_support::TempDir dir;
  const auto db = dir / "backend.db";
  // All 1,500 logins come from one address, so the login rate limit is raised out of the way; a
  // refused login would make the count below fall short.
  BackendServer server({"--db", db.string(), "--auth-rate", "1000000"});
  ASSERT_TRUE(server.ok()) << server.process().output();
  // SQLite keeps its write-ahead log beside the database, under the same name with "-wal" added.
  const std::filesystem::path log = db.string() + "-wal";

  std::atomic<bool> writing{true};
  std::atomic<uintmax_t> largest{0};
  std::thread watcher([&] {
    while (writing) {
      // The log may not exist yet when the watcher first looks. The error_code form reports that
      // instead of throwing, which in a thread would end the whole test program, and the sample is
      // skipped.
      std::error_code ec;
      const uintmax_t size = std::filesystem::file_size(log, ec);
      if (!ec) largest = std::max<uintmax_t>(largest, size);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  // Each login is two commits of a few pages: without checkpoints the log
  // passes 30 MiB.
  EXPECT_EQ(LoginMany(server.port(), 1500, 8), 1500);
  // Must come before the join, since the watcher loops until this is false. After the join
  // `largest` no longer changes.
  writing = false;
  watcher.join();
  EXPECT_LT(largest, 16u << 20) << "largest log " << largest << " bytes";
  EXPECT_EQ(server.process().Stop(SIGTERM), 0);
  // Passes whether the log was removed or left empty; the existence check comes first because
  // file_size throws on a missing file.
  EXPECT_FALSE(std::filesystem::exists(log) && std::filesystem::file_size(log) > 0);  // emptied at close
}

/// A logged-in device and its requests.
struct Device {
  httplib::Client http;
  // Stays empty when the login fails; the constructor reports nothing itself, so a test sees the
  // failure in its later requests or by checking this.
  std::string token;

  Device(int port, const std::string& id) : http("127.0.0.1", port) {
    http.set_read_timeout(10, 0);
    const auto r = http.Post("/v1/auth/device", nlohmann::json{{"deviceId", id}, {"displayName", "Ann"}}.dump(),
                             "application/json");
    if (r && r->status == 200) token = nlohmann::json::parse(r->body)["token"];
  }
  httplib::Headers auth() const { return {{"Authorization", "Bearer " + token}}; }
  // The result is empty if no answer arrived at all, which is different from an error status.
  httplib::Result Post(int score) {
    return http.Post(
        "/v1/events", auth(),
        nlohmann::json{{"eventKey", "SUBMIT_SCORE"},
                       {"attributes", {{"SCORE", score}, {"NAME", "Ann"}, {"IMAGE", "aHR0cDovL2EuYi9j"}}}}
            .dump(),
        "application/json");
  }
  httplib::Result Board() { return http.Get("/v1/leaderboards/Score_LeaderBoard", auth()); }
};

/// The port of the metrics listener that `server`'s start lines name, or 0.
int MetricsPort(BackendServer& server) {
  // The listener is started on port 0, so the system picks the port and the server's output is the
  // one place to learn it. atoi stops at the first character after the digits.
  const std::string& out = server.process().output();
  const std::string mark = "metrics on http://127.0.0.1:";
  const size_t at = out.find(mark);
  return at == std::string::npos ? 0 : std::atoi(out.c_str() + at + mark.size());
}

/// The value of the metric line starting `series ` on the page, or -1.
double Metric(const std::string& page, const std::string& series) {
  // The newline before and the space after make this match a whole series name at the start of a
  // line, not a HELP or TYPE comment or a longer name with the same beginning. The 2 added below
  // skips those two characters. A missing series gives -1, so a check for 0 also proves that the
  // series is printed.
  const size_t at = page.find("\n" + series + " ");
  return at == std::string::npos ? -1 : std::atof(page.c_str() + at + series.size() + 2);
}

TEST(ServerOperationsTest, TheMetricsListenerCountsRequestsPostsAndCommits) {
  testing_support::TempDir dir;
  BackendServer server({"--db", (dir / "backend.db").string(), "--metrics-bind", "127.0.0.1:0"});
  ASSERT_TRUE(server.ok()) << server.process().output();
  const int metricsPort = MetricsPort(server);
  ASSERT_GT(metricsPort, 0) << server.process().output();
  // Both constructors log in, which gives the two device logins counted below.
  Device ann(server.port(), "device-000000000001"), bo(server.port(), "device-000000000002");
  ASSERT_EQ(ann.Post(10)->status, 200);
  ASSERT_EQ(bo.Post(20)->status, 200);
  ASSERT_EQ(ann.http.Get("/v1/nothing")->status, 404);
  // Sent without a token, hence 401; it is still counted under its own route, not under "other".
  ASSERT_EQ(ann.http.Delete("/v1/me")->status, 401);
  EXPECT_EQ(ann.http.Get("/metrics")->status, 404);  // not on the API's listener

  httplib::Client metrics("127.0.0.1", metricsPort);
  const auto r = metrics.Get("/metrics");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200);
  EXPECT_EQ(r->get_header_value("Content-Type").rfind("text/plain", 0), 0u);
  const std::string& page = r->body;
  EXPECT_EQ(Metric(page, R"(lanecutter_http_requests_total{route="/v1/auth/device",status="200"})"), 2) << page;
  EXPECT_EQ(Metric(page, R"(lanecutter_http_requests_total{route="/v1/events",status="200"})"), 2) << page;
  EXPECT_EQ(Metric(page, R"(lanecutter_http_requests_total{route="other",status="404"})"), 2) << page;
  EXPECT_EQ(Metric(page, R"(lanecutter_http_requests_total{route="/v1/me",status="401"})"), 1) << page;
  // Two logins, two posts, two 404s and one 401 make seven. Reading the metrics page goes through
  // the other listener and does not add to it.
  EXPECT_EQ(Metric(page, R"(lanecutter_http_request_duration_seconds_bucket{le="+Inf"})"), 7) << page;
  EXPECT_EQ(Metric(page, "lanecutter_http_request_duration_seconds_count"), 7) << page;
  EXPECT_GT(Metric(page, "lanecutter_http_request_duration_seconds_sum"), 0) << page;
  EXPECT_EQ(Metric(page, "lanecutter_posts_total"), 2) << page;
  EXPECT_EQ(Metric(page, "lanecutter_store_errors_total"), 0) << page;
  // Two logins of two commits each and two posts; concurrent ones may share.
  const double commits = Metric(page, "lanecutter_store_commits_total");
  // Run one after another, these requests make 2 x 2 + 2 = 6 commits; the bounds allow for sharing
  // below that and leave two to spare above.
  EXPECT_GE(commits, 1) << page;
  EXPECT_LE(commits, 8) << page;
}

TEST(ServerOperationsTest, AStoreThatGoesAwayIsLoggedReportedAndUsedAgainOnTheNextRequest) {
  std::string why;
  auto* pg = testing_support::ThrowawayPostgres::Get(&why);
  if (!pg) GTEST_SKIP() << why;
  BackendServer server({"--postgres", pg->FreshSchema(), "--threads", "4", "--metrics-bind", "127.0.0.1:0"});
  ASSERT_TRUE(server.ok()) << server.process().output();
  Device ann(server.port(), "device-000000000001");
  ASSERT_FALSE(ann.token.empty());
  // A failed ASSERT leaves just this lambda, not the test. Bodies are compared as parsed JSON, so
  // the order of keys does not matter.
  const auto health = [&](int status, const nlohmann::json& body) {
    const auto r = ann.http.Get("/v1/health");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, status);
    EXPECT_EQ(nlohmann::json::parse(r->body), body);
  };
  health(200, {{"ok", true}, {"store", "ok"}});
  EXPECT_EQ(ann.http.Get("/v1/ready")->body, R"({"ready":true})");
  // Requests at once open several pooled connections, all broken by a
  // restart while the server is idle: the first request after it works.
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t)
    readers.emplace_back([&, t] {
      // Numbers 2 to 5, clear of Ann's 1. A reader has its own connection to the server, so the
      // four can be served at the same time.
      Device reader(server.port(), DeviceId(t + 2));
      for (int i = 0; i < 4; ++i) EXPECT_EQ(reader.Board()->status, 200);
    });
  for (auto& t : readers) t.join();
  ASSERT_TRUE(pg->StopServer());
  ASSERT_TRUE(pg->StartServer(&why)) << why;
  // The client does not try again, so the server itself has to notice the broken pooled connection
  // and replace it within this one request.
  EXPECT_EQ(ann.Post(50)->status, 200);

  ASSERT_TRUE(pg->StopServer());
  // Ten posts while the store is down, which the last check finds again as ten 503s for this
  // route. Together with the health request they make the eleven store errors expected at the
  // least.
  for (int i = 0; i < 10; ++i) {
    const auto r = ann.Post(100 + i);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 503) << r->body;
    EXPECT_EQ(r->get_header_value("Retry-After"), "5");
  }
  health(503, {{"ok", false}, {"store", "unavailable"}});
  const auto ready = ann.http.Get("/v1/ready");
  EXPECT_EQ(ready->status, 503);
  EXPECT_EQ(nlohmann::json::parse(ready->body)["store"], "unavailable");
  EXPECT_FALSE(server.process().WaitForLine("the store failed", 5).empty());
  // This line never comes: the wait gives a second failure message half a second to turn up before
  // the output is searched.
  server.process().WaitForLine("no such line", 0.5);
  const std::string& out = server.process().output();
  size_t lines = 0;
  // Moving on by one after a match keeps find from returning the same place for ever.
  for (size_t at = 0; (at = out.find("the store failed", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 1u) << out;  // eleven failures within seconds: one line

  ASSERT_TRUE(pg->StartServer(&why)) << why;
  const auto back = ann.Post(200);  // the very first request after
  ASSERT_TRUE(back);
  EXPECT_EQ(back->status, 200) << back->body;
  health(200, {{"ok", true}, {"store", "ok"}});
  EXPECT_FALSE(server.process().WaitForLine("the store works again", 5).empty()) << server.process().output();

  httplib::Client metrics("127.0.0.1", MetricsPort(server));
  const auto page = metrics.Get("/metrics");
  ASSERT_TRUE(page);
  // A lower bound, because other requests, such as the readiness check, may meet the failed store
  // too.
  EXPECT_GE(Metric(page->body, "lanecutter_store_errors_total"), 11) << page->body;
  EXPECT_EQ(Metric(page->body, R"(lanecutter_http_requests_total{route="/v1/events",status="503"})"), 10);
}

TEST(ServerOperationsTest, ASessionDeletedFromTheDatabaseStopsWorkingWithinSeconds) {
  testing_support::TempDir dir;
  const auto db = dir / "backend.db";
  BackendServer server({"--db", db.string()});
  ASSERT_TRUE(server.ok()) << server.process().output();
  Device ann(server.port(), "device-000000000001");
  // The session has to work, and be in use by the server, before it is deleted behind the server's
  // back.
  ASSERT_EQ(ann.Board()->status, 200);

  sqlite3* c = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
  // The server has the same database open, so the delete may find it locked; SQLite then retries
  // for up to 5 seconds instead of failing at once.
  sqlite3_busy_timeout(c, 5000);
  EXPECT_EQ(sqlite3_exec(c, "DELETE FROM sessions", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(c);
  const auto start = std::chrono::steady_clock::now();
  int status = 200;
  // Polling goes on for 6 seconds although 4 is the most allowed, so a session that ends late
  // fails just the time check, while one that never ends fails the status check as well.
  while (status == 200 && std::chrono::steady_clock::now() - start < std::chrono::seconds(6)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    status = ann.Board()->status;
  }
  EXPECT_EQ(status, 401);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

}  // namespace
