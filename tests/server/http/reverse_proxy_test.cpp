// The repository's HAProxy configuration (server/deploy/haproxy.cfg) run on
// loopback in front of a real lanecutter-server: the API works through it,
// and each client's own address reaches the server (whatever address it
// names itself), so one client's rate limit is not another's. Without haproxy the test is skipped, except in CI
// (CI set), where it fails.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/support/backend_server.h"
#include "tests/support/child_process.h"
#include "tests/support/loopback_socket.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RawSocket;

std::string FindHaproxy() {
  std::string folders = std::getenv("PATH") ? std::getenv("PATH") : "";
  folders += ":/usr/sbin:/usr/local/sbin";
  for (size_t at = 0; at <= folders.size();) {
    const size_t end = std::min(folders.find(':', at), folders.size());
    const std::filesystem::path candidate = std::filesystem::path(folders.substr(at, end - at)) / "haproxy";
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    at = end + 1;
  }
  return {};
}

int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) == 0;
  close(fd);
  return ok ? ntohs(a.sin_port) : -1;
}

/// A device login sent from `from` with `headers`; the answer's status (0 for none).
int LoginFrom(int port, const char* from, int device, const std::string& headers = "") {
  RawSocket s(port, from);
  const std::string body = nlohmann::json{{"deviceId", "device-" + std::to_string(1'000'000'000 + device)},
                                          {"displayName", "Ann"}}
                               .dump();
  s.Send("POST /v1/auth/device HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: application/json\r\n" +
         headers + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  const std::string answer = s.ReadAll(5);
  return answer.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(answer.c_str() + 9) : 0;
}

TEST(ReverseProxyTest, TheApiWorksThroughTheShippedHaproxyConfiguration) {
  const std::string haproxy = FindHaproxy();
  if (haproxy.empty()) {
    const char* ci = std::getenv("CI");
    if (ci && *ci) FAIL() << "haproxy is not installed (scripts/setup.sh installs it)";
    GTEST_SKIP() << "haproxy is not installed (scripts/setup.sh installs it); the reverse-proxy test did not run";
  }
  testing_support::TempDir dir;
  testing_support::BackendServer server({"--db", (dir / "backend.db").string(), "--trusted-proxy", "127.0.0.1"});
  ASSERT_TRUE(server.ok()) << server.process().output();
  const int port = FreeLoopbackPort();
  ASSERT_GT(port, 0);
  testing_support::ChildProcess proxy(
      {"/usr/bin/env", "LANECUTTER_PROXY_BIND=127.0.0.1:" + std::to_string(port),
       "LANECUTTER_SERVER=127.0.0.1:" + std::to_string(server.port()), haproxy, "-db", "-f",
       LANECUTTER_SOURCE_DIR "/server/deploy/haproxy.cfg"});

  httplib::Client via("127.0.0.1", port);
  via.set_read_timeout(5, 0);
  bool up = false;
  for (int i = 0; i < 50 && !up; ++i) {
    const auto health = via.Get("/v1/health");
    up = health && health->status == 200;
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(up) << "haproxy: " << proxy.WaitForLine("ALERT", 1);

  const auto login = via.Post("/v1/auth/device", R"({"deviceId": "device-0000000001", "displayName": "Ann"})",
                              "application/json");
  ASSERT_TRUE(login);
  ASSERT_EQ(login->status, 200) << login->body;
  const httplib::Headers bearer = {
      {"Authorization", "Bearer " + nlohmann::json::parse(login->body)["token"].get<std::string>()}};
  const auto post = via.Post(
      "/v1/events", bearer,
      R"({"eventKey": "SUBMIT_SCORE", "attributes": {"SCORE": 4321, "NAME": "Ann", "IMAGE": "aHR0cDovL2EuYi9j"}})",
      "application/json");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 200) << post->body;
  const auto board = via.Get("/v1/leaderboards/Score_LeaderBoard?count=10", bearer);
  ASSERT_TRUE(board);
  ASSERT_EQ(board->status, 200) << board->body;
  EXPECT_EQ(nlohmann::json::parse(board->body)["entries"][0]["data"]["SCORE"], 4321);

  // One address runs out of logins; another, through the same proxy, has its own.
  int status = 200;
  for (int device = 0; device < 60 && status == 200; ++device) status = LoginFrom(port, "127.0.0.2", device);
  EXPECT_EQ(status, 429);
  EXPECT_EQ(LoginFrom(port, "127.0.0.3", 100), 200);
  // A client naming another address itself is still itself.
  EXPECT_EQ(LoginFrom(port, "127.0.0.2", 101, "X-Forwarded-For: 127.0.0.9\r\n"), 429);
}

}  // namespace
