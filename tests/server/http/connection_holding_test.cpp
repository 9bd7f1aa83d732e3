// Connections held open at a real lanecutter-server: thousands of idle and
// slow ones leave it answering at once, idle and slow ones are closed at
// their deadlines, and connections past the caps are refused with an
// answer that says why.
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "tests/support/backend_server.h"
#include "tests/support/loopback_socket.h"
#include "tests/support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::BackendServer;
using testing_support::RawSocket;

constexpr int kHeldConnections = 10'000;
constexpr int kPerSourceAddress = 250;  // under the server's default cap per address

/// As many files as the hard limit allows, for the connections' sockets.
int RaiseFileLimit() {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  return static_cast<int>(std::min<rlim_t>(files.rlim_cur, 1 << 20));
}

double HealthSeconds(int port) {
  const auto start = Clock::now();
  RawSocket s(port);
  s.Send("GET /v1/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  const std::string answer = s.ReadAll(5);
  if (answer.rfind("HTTP/1.1 200", 0) != 0) return 99;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

/// True when the server has closed `fd` or sent something on it.
bool ServerActedOn(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

TEST(ConnectionHoldingTest, TenThousandIdleAndSlowConnectionsLeaveItAnswering) {
  const int files = RaiseFileLimit();
  ASSERT_GE(files, kHeldConnections + 200) << "the hard open-file limit is too low for this test";
  testing_support::TempDir dir;
  BackendServer server({"--db", (dir / "backend.db").string(), "--idle-timeout", "60", "--request-timeout", "60"});
  ASSERT_TRUE(server.ok()) << server.process().output();

  // Half say nothing; the other half send a request's head a byte at a time.
  std::vector<std::unique_ptr<RawSocket>> held;
  for (int i = 0; i < kHeldConnections; ++i) {
    const std::string from = "127.0.0." + std::to_string(2 + i / kPerSourceAddress);
    held.push_back(std::make_unique<RawSocket>(server.port(), from.c_str()));
    ASSERT_TRUE(held.back()->ok()) << "connection " << i;
    if (i % 2) held.back()->Send("GET /v1/health HTTP/1.1\r\n");
  }
  std::atomic<bool> done{false};
  std::thread trickle([&] {
    while (!done) {
      for (size_t i = 1; i < held.size(); i += 2) held[i]->Send("X");
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
  });

  // Every probe is answered (a starved server answers none), and the typical
  // one within 100 ms; one slow probe on a busy machine is no starvation.
  std::vector<double> probes;
  for (int probe = 0; probe < 10; ++probe) probes.push_back(HealthSeconds(server.port()));
  std::sort(probes.begin(), probes.end());
  EXPECT_LT(probes.back(), 1.0) << "the slowest of 10 health probes, in seconds";
  EXPECT_LT(probes[probes.size() / 2], 0.1) << "the median of 10 health probes, in seconds";

  // Kept-alive clients are all served alongside, each on its own connection.
  std::atomic<int> answered{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < 64; ++c)
    clients.emplace_back([&] {
      httplib::Client client("127.0.0.1", server.port());
      client.set_keep_alive(true);
      client.set_read_timeout(5, 0);
      for (int i = 0; i < 20; ++i) {
        const auto r = client.Get("/v1/health");
        answered += r && r->status == 200;
      }
    });
  for (auto& c : clients) c.join();
  EXPECT_EQ(answered, 64 * 20);

  done = true;
  trickle.join();
  int acted = 0;
  for (const auto& s : held) acted += ServerActedOn(s->fd());
  EXPECT_EQ(acted, 0) << "held connections the server closed or answered";
}

TEST(ConnectionHoldingTest, IdleAndSlowConnectionsAreClosedAtTheirDeadlines) {
  testing_support::TempDir dir;
  BackendServer server({"--db", (dir / "backend.db").string(), "--idle-timeout", "1", "--request-timeout", "2"});
  ASSERT_TRUE(server.ok()) << server.process().output();
  RawSocket idle(server.port()), slow(server.port());
  const auto start = Clock::now();
  slow.Send("GET /v1/health HTTP/1.1\r\n");
  // A byte every 200 ms: each read is quick, but the whole head is late.
  std::string slowAnswer;
  bool slowClosed = false;
  for (int i = 0; i < 30 && !slowClosed; ++i) {
    slow.Send("X");
    slowAnswer += slow.ReadAll(0.2, &slowClosed);
  }
  const double slowSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_TRUE(slowClosed);
  EXPECT_EQ(slowAnswer.rfind("HTTP/1.1 408", 0), 0u) << slowAnswer;
  EXPECT_GT(slowSeconds, 1.8);
  EXPECT_LT(slowSeconds, 3.5);

  bool idleClosed = false;
  EXPECT_EQ(idle.ReadAll(1, &idleClosed), "");
  EXPECT_TRUE(idleClosed) << "an idle connection outlived the idle time-out";
}

TEST(ConnectionHoldingTest, ConnectionsPastTheCapsAreRefusedWithAReason) {
  testing_support::TempDir dir;
  BackendServer server({"--db", (dir / "backend.db").string(), "--max-connections", "4", "--connections-per-address",
                        "2", "--idle-timeout", "30"});
  ASSERT_TRUE(server.ok()) << server.process().output();
  RawSocket a1(server.port(), "127.0.0.2"), a2(server.port(), "127.0.0.2"), a3(server.port(), "127.0.0.2");
  const std::string perAddress = a3.ReadAll(2);
  EXPECT_EQ(perAddress.rfind("HTTP/1.1 429", 0), 0u) << perAddress;
  EXPECT_NE(perAddress.find("too many connections from this address"), std::string::npos) << perAddress;

  RawSocket b1(server.port(), "127.0.0.3");
  auto b2 = std::make_unique<RawSocket>(server.port(), "127.0.0.3");
  RawSocket c1(server.port(), "127.0.0.4");
  const std::string full = c1.ReadAll(2);
  EXPECT_EQ(full.rfind("HTTP/1.1 503", 0), 0u) << full;
  EXPECT_NE(full.find("Retry-After: 1"), std::string::npos) << full;
  EXPECT_NE(full.find("too many connections"), std::string::npos) << full;

  // The held ones are still served, and a place freed is taken again.
  a1.Send("GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(a1.ReadAll(0.5).rfind("HTTP/1.1 200", 0), 0u);
  b2.reset();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_LT(HealthSeconds(server.port()), 1);
}

}  // namespace
