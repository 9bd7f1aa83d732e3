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

namespace {

using testing_support::BackendServer;

std::string DeviceId(int i) {
  char id[32];
  std::snprintf(id, sizeof id, "device-%012d", i);
  return id;
}

/// Logs `count` devices in over `connections` kept-alive connections; how many got 200.
int LoginMany(int port, int count, int connections) {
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
        ok += r && r->status == 200;
      }
    });
  for (auto& t : threads) t.join();
  return ok;
}

TEST(ServerOperationsTest, TheSqliteLogStaysSmallThroughSteadyWrites) {
  testing_support::TempDir dir;
  const auto db = dir / "backend.db";
  BackendServer server({"--db", db.string(), "--auth-rate", "1000000"});
  ASSERT_TRUE(server.ok()) << server.process().output();
  const std::filesystem::path log = db.string() + "-wal";

  std::atomic<bool> writing{true};
  std::atomic<uintmax_t> largest{0};
  std::thread watcher([&] {
    while (writing) {
      std::error_code ec;
      const uintmax_t size = std::filesystem::file_size(log, ec);
      if (!ec) largest = std::max<uintmax_t>(largest, size);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  // Each login is two commits of a few pages: without checkpoints the log
  // passes 30 MiB.
  EXPECT_EQ(LoginMany(server.port(), 1500, 8), 1500);
  writing = false;
  watcher.join();
  EXPECT_LT(largest, 8u << 20) << "largest log " << largest << " bytes";
  EXPECT_EQ(server.process().Stop(SIGTERM), 0);
  EXPECT_FALSE(std::filesystem::exists(log) && std::filesystem::file_size(log) > 0);  // emptied at close
}

}  // namespace
