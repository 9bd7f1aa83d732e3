// lanecutter-server as its service manager runs it: options from a
// configuration file (the command line winning), log lines as JSON objects,
// and a stop signal that closes the door at once and waits for a stalled
// request no longer than the request time-out.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/support/backend_server.h"
#include "tests/support/loopback_socket.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::BackendServer;

/// Whether a web page at `origin` may call the server (its preflight is let through).
bool CorsAllowed(int port, const std::string& origin) {
  httplib::Client client("127.0.0.1", port);
  const auto r = client.Options("/v1/health", {{"Origin", origin}, {"Access-Control-Request-Method", "GET"}});
  return r && r->status == 204;
}

TEST(ServerConfigTest, TheFileSetsEveryFlagItNamesAndTheCommandLineWins) {
  testing_support::TempDir dir;
  std::ofstream(dir / "server.conf") << "# the service's settings\n"
                                        "\n"
                                        "postgres = host=/nowhere dbname=x\n"
                                        "  log-format = json  \n"
                                        "allow-origin = https://a.example.org\n"
                                        "allow-origin = https://b.example.org\n"
                                        "metrics-bind = 127.0.0.1:0\n";
  // --db on the command line replaces the file's --postgres (else the server could not start).
  BackendServer server({"--config", (dir / "server.conf").string(), "--db", (dir / "backend.db").string(),
                        "--allow-origin", "https://c.example.org"});
  ASSERT_TRUE(server.ok()) << server.process().output();
  EXPECT_NE(server.startLine().find("store sqlite " + (dir / "backend.db").string()), std::string::npos)
      << server.startLine();

  EXPECT_TRUE(CorsAllowed(server.port(), "https://c.example.org"));
  EXPECT_FALSE(CorsAllowed(server.port(), "https://a.example.org"));
  ASSERT_EQ(server.process().Stop(SIGTERM), 0);

  // Every line is one JSON object: the metrics line, the start line, the stop lines.
  std::istringstream lines(server.process().output());
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    const auto entry = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(entry.is_object()) << line;
    EXPECT_EQ(entry.value("level", ""), "info") << line;
    EXPECT_EQ(entry.value("time", "").size(), 24u) << line;  // 2027-01-02T16:47:08.123Z
    EXPECT_FALSE(entry.value("message", "").empty()) << line;
  }
  EXPECT_GE(count, 4) << server.process().output();
}

TEST(ServerConfigTest, ABadFileExitsTwoNamingItsLine) {
  testing_support::TempDir dir;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"port = 8080\nthreads = 0\n", "line 2: --threads must be"},
      {"bogus = 1\n", "line 1: unknown option '--bogus'"},
      {"port 8080\n", "line 1: expected 'key = value'"},
      {"config = other.conf\n", "line 1: 'config' cannot be set"},
      {"log-format = yaml\n", "line 1: --log-format must be text or json"},
  };
  for (const auto& [text, error] : cases) {
    std::ofstream(dir / "bad.conf", std::ios::trunc) << text;
    std::string output;
    EXPECT_EQ(testing_support::RunToEnd({LANECUTTER_SERVER_BINARY, "--config", (dir / "bad.conf").string()}, &output, 10),
              2);
    EXPECT_NE(output.find((dir / "bad.conf").string() + " " + error), std::string::npos) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  }
  std::string output;
  EXPECT_EQ(testing_support::RunToEnd({LANECUTTER_SERVER_BINARY, "--config", (dir / "none.conf").string()}, &output, 10), 2);
  EXPECT_NE(output.find("cannot read the configuration file"), std::string::npos) << output;
}

TEST(ServerConfigTest, AStopRefusesNewConnectionsAndWaitsForAStalledRequestOnlyItsTimeOut) {
  testing_support::TempDir dir;
  BackendServer server({"--db", (dir / "backend.db").string(), "--request-timeout", "2"});
  ASSERT_TRUE(server.ok()) << server.process().output();
  testing_support::RawSocket stalled(server.port());
  stalled.Send("POST /v1/auth/device HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"deviceId\"");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  const auto signalled = std::chrono::steady_clock::now();
  server.process().Signal(SIGTERM);
  ASSERT_FALSE(server.process().WaitForLine("stopping").empty()) << server.process().output();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  testing_support::RawSocket late(server.port());
  late.Send("GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(late.ReadAll(2).find("HTTP/1.1 200"), std::string::npos) << "a connection was taken after the stop";

  EXPECT_EQ(server.process().Wait(10), 0) << server.process().output();
  const auto took = std::chrono::steady_clock::now() - signalled;
  EXPECT_LT(took, std::chrono::seconds(5));  // the 2 s time-out and its scan, not the client's pace
  EXPECT_NE(stalled.ReadAll(1).find("408"), std::string::npos);
}

}  // namespace
