// Request bodies at a real lanecutter-server: chunked and compressed bodies
// are read and decoded, and a body over the limit, as sent or once
// decompressed, is refused while it arrives, naming the limit, with the
// server's memory no larger for it.
#include <gtest/gtest.h>
#include <poll.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/http/http_api.h"
#include "tests/support/compressed.h"
#include "tests/support/backend_server.h"
#include "tests/support/loopback_socket.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::Gzip;
using testing_support::RawSocket;

const std::string kLogin = R"({"deviceId": "device-0000000001", "displayName": "Ann"})";
const std::string kLimitText = std::to_string(server::kMaxBodyBytes);

/// The most memory the process has held, in bytes.
size_t PeakMemory(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
  return 0;
}


std::string Chunk(const std::string& data) {
  char size[16];
  std::snprintf(size, sizeof size, "%zx", data.size());
  return size + ("\r\n" + data + "\r\n");
}

struct RequestBodyTest : testing::Test {
  testing_support::TempDir dir;
  testing_support::BackendServer server{{"--db", (dir / "backend.db").string()}};
  void SetUp() override { ASSERT_TRUE(server.ok()) << server.process().output(); }
};

TEST_F(RequestBodyTest, BodiesAreReadAsFramedAndDecodedAndBadFramingIsRefused) {
  const std::string post =
      "POST /v1/auth/device HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: application/json\r\n";
  const std::string zipped = Gzip(kLogin);
  const struct {
    const char* what;
    std::string request;
    std::string answerStart;
  } cases[] = {
      {"chunked", post + "Transfer-Encoding: chunked\r\n\r\n" + Chunk(kLogin.substr(0, 9)) + Chunk(kLogin.substr(9)) +
                      "0\r\n\r\n",
       "HTTP/1.1 200"},
      {"gzip", post + "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(zipped.size()) + "\r\n\r\n" + zipped,
       "HTTP/1.1 200"},
      {"two Content-Lengths",
       post + "Content-Length: " + std::to_string(kLogin.size()) + "\r\nContent-Length: " +
           std::to_string(kLogin.size()) + "\r\n\r\n" + kLogin,
       "HTTP/1.1 400"},
      {"Content-Length over the limit, no body sent",
       post + "Content-Length: " + std::to_string(server::kMaxBodyBytes + 1) + "\r\n\r\n", "HTTP/1.1 413"},
  };
  for (const auto& c : cases) {
    RawSocket s(server.port());
    ASSERT_TRUE(s.ok());
    s.Send(c.request);
    const std::string answer = s.ReadAll(5);
    EXPECT_EQ(answer.rfind(c.answerStart, 0), 0u) << c.what << ": " << answer;
    if (c.answerStart == "HTTP/1.1 413") {
      EXPECT_NE(answer.find(kLimitText), std::string::npos) << answer;
    }
  }
  // A client that waits to be told its body is welcome is told at once.
  RawSocket s(server.port());
  s.Send(post + "Expect: 100-continue\r\nContent-Length: " + std::to_string(kLogin.size()) + "\r\n\r\n");
  EXPECT_EQ(s.ReadAll(0.5), "HTTP/1.1 100 Continue\r\n\r\n");
  s.Send(kLogin);
  const std::string answer = s.ReadAll(5);
  EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
}

/// Sends `head`, then `piece` again and again up to `total` bytes, while
/// watching for an answer; the answer, and in `sent` how much went out.
std::string SendWhileWatching(int port, const std::string& head, const std::string& piece, size_t total, size_t& sent) {
  RawSocket s(port);
  s.Send(head);
  sent = 0;
  std::string answer;
  while (sent < total) {
    pollfd p{s.fd(), POLLIN | POLLOUT, 0};
    if (poll(&p, 1, 5000) <= 0) break;
    if (p.revents & (POLLIN | POLLHUP | POLLERR)) break;
    const ssize_t n = send(s.fd(), piece.data(), piece.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  return s.ReadAll(5);
}

TEST_F(RequestBodyTest, AChunkedBodyOverTheLimitIsRefusedWhileItArrives) {
  const size_t before = PeakMemory(server.process().pid());
  const size_t total = 256u << 20;
  size_t sent = 0;
  const std::string answer = SendWhileWatching(
      server.port(),
      "POST /v1/auth/device HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" +
          Chunk(R"({"deviceId": "device-0000000001", "displayName": ")"),
      Chunk(std::string(64 * 1024 - 10, 'a')), total, sent);
  EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer.substr(0, 200);
  EXPECT_NE(answer.find("larger than " + kLimitText + " bytes"), std::string::npos) << answer;
  EXPECT_LT(sent, total / 4) << "the refusal came only once the body was all sent";
  EXPECT_LT(PeakMemory(server.process().pid()), before + (16u << 20));
}

TEST_F(RequestBodyTest, ACompressedBodyIsCappedOnceDecompressed) {
  // 64 MiB of name in a body of well under the limit as sent.
  const std::string bomb = Gzip(R"({"deviceId": "device-0000000001", "displayName": ")" + std::string(64u << 20, 'a'));
  ASSERT_LT(bomb.size(), server::kMaxBodyBytes);
  const size_t before = PeakMemory(server.process().pid());
  RawSocket s(server.port());
  s.Send("POST /v1/auth/device HTTP/1.1\r\nHost: x\r\nContent-Encoding: gzip\r\nContent-Length: " +
         std::to_string(bomb.size()) + "\r\n\r\n" + bomb);
  const std::string answer = s.ReadAll(5);
  EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer.substr(0, 200);
  EXPECT_NE(answer.find("larger than " + kLimitText + " bytes once decompressed"), std::string::npos) << answer;
  EXPECT_LT(PeakMemory(server.process().pid()), before + (16u << 20));
}

TEST(RequestBodyMemoryTest, BodiesArrivingTogetherShareABoundedMemory) {
  testing_support::TempDir dir;
  testing_support::BackendServer server({"--db", (dir / "backend.db").string(), "--body-memory", "1"});
  ASSERT_TRUE(server.ok()) << server.process().output();
  // Ten bodies of 150,000 bytes on the way, each 10,000 short of its end: 1 MiB holds six.
  std::vector<std::unique_ptr<RawSocket>> senders;
  for (int i = 0; i < 10; ++i) {
    senders.push_back(std::make_unique<RawSocket>(server.port()));
    senders.back()->Send(
        "POST /v1/auth/device HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: 160000\r\n\r\n" +
        std::string(150'000, 'a'));
  }
  int refused = 0;
  std::vector<RawSocket*> waiting;
  for (const auto& s : senders) {
    const std::string answer = s->ReadAll(0.3);
    if (answer.empty()) {
      waiting.push_back(s.get());
      continue;
    }
    EXPECT_EQ(answer.rfind("HTTP/1.1 503", 0), 0u) << answer.substr(0, 200);
    EXPECT_NE(answer.find("Retry-After: 1"), std::string::npos) << answer;
    EXPECT_NE(answer.find("too many unfinished requests"), std::string::npos) << answer;
    ++refused;
  }
  EXPECT_GE(refused, 4);
  ASSERT_FALSE(waiting.empty());
  // Those within the memory are read to their end and answered.
  waiting.front()->Send(std::string(10'000, 'a'));
  EXPECT_EQ(waiting.front()->ReadAll(5).rfind("HTTP/1.1 400", 0), 0u);
  RawSocket health(server.port());
  health.Send("GET /v1/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(health.ReadAll(5).rfind("HTTP/1.1 200", 0), 0u);
}

}  // namespace
