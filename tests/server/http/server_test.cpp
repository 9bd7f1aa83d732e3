// lanecutter-server as a real process on a free loopback port: the API, each
// of its errors on the wire, the limits, malformed and stalled requests, the
// signals and the command line.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/io/asset_root.h"
#include "engine/util/base64.h"
#include "tests/support/backend_server.h"
#include "tests/support/loopback_socket.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::BackendServer;
using testing_support::RawSocket;

// Starts the server binary as a child process on a loopback port and checks from outside what it
// answers and how it exits. The fixture gives each test a process and a database of its own; Login
// fetches a token, Bearer puts it in a header, and Event builds the body of a score post.
// Well-formed HTTP goes through the client library, while damaged, stalled and half-sent requests
// are written on a raw socket. The process tests at the end do without the fixture: they pass
// their own flags or environment and judge exit codes, output and files.
const std::string kImage = "aHR0cDovL2V4YW1wbGUub3JnL21lLnBuZw==";  // http://example.org/me.png

// Member order matters: the directory must exist before the server opens its database in it, and
// the client needs the port of a server already started. Destruction runs the other way, so the
// directory goes last.
struct ServerTest : testing::Test {
  testing_support::TempDir dir;
  // The 1 s request time-out keeps the stalled-request test short, and the avatar folder is what
  // lets the picture requests below find their files.
  BackendServer server{{"--db", (dir / "backend.db").string(), "--request-timeout", "1", "--avatars",
                        (engine::AssetRoot() / "avatars").string()}};
  httplib::Client client{"127.0.0.1", server.port()};

  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a server
    // that did not start.
    ASSERT_TRUE(server.ok()) << server.process().output();
    client.set_read_timeout(5, 0);
  }

  /// A fresh device's token.
  std::string Login(const std::string& device = "device-0000000001", const std::string& name = "Ann") {
    const auto r = client.Post("/v1/auth/device", nlohmann::json{{"deviceId", device}, {"displayName", name}}.dump(),
                               "application/json");
    // No answer and a status other than 200 both give an empty token. Callers test for that, and
    // the rate-limit test counts empty tokens as refusals.
    if (!r || r->status != 200) return {};
    return nlohmann::json::parse(r->body)["token"];
  }
  httplib::Headers Bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }
  // Static, so that the capture-less lambdas in the tests can call it.
  static std::string Event(const nlohmann::json& attributes, const std::string& key = "SUBMIT_SCORE") {
    return nlohmann::json{{"eventKey", key}, {"attributes", attributes}}.dump();
  }
};

// Walks the whole path once: health, login of two players, three score posts, the ranked board,
// and a picture served from the avatar folder.
TEST_F(ServerTest, TheApiAuthenticatesPostsAndRanks) {
  const auto health = client.Get("/v1/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  EXPECT_EQ(nlohmann::json::parse(health->body), nlohmann::json({{"ok", true}, {"store", "ok"}}));
  EXPECT_NE(server.startLine().find("store sqlite " + (dir / "backend.db").string()), std::string::npos);

  const std::string ann = Login("device-0000000001", "Ann"), bo = Login("device-0000000002", "Bo");
  ASSERT_FALSE(ann.empty());
  // Ann's second post is lower and under a new name, so it tells apart the two rules checked
  // below: the score keeps its maximum of 70 while the name follows the last post.
  for (const auto& [token, score, name] : {std::tuple{ann, 70, "Ann"}, std::tuple{bo, 90, "Bo"}, std::tuple{ann, 40, "Annie"}}) {
    const auto r = client.Post("/v1/events", Bearer(token), Event({{"SCORE", score}, {"NAME", name}, {"IMAGE", kImage}}),
                               "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
    EXPECT_EQ(r->body, "{}");
  }
  const auto board = client.Get("/v1/leaderboards/Score_LeaderBoard?count=5", Bearer(bo));
  ASSERT_TRUE(board);
  ASSERT_EQ(board->status, 200);
  const auto entries = nlohmann::json::parse(board->body)["entries"];
  // Three posts by two players leave two entries: a player has one row, however often they post.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]["rank"], 1);
  EXPECT_EQ(entries[0]["data"]["NAME"], "Bo");
  EXPECT_EQ(entries[1]["rank"], 2);
  EXPECT_EQ(entries[1]["data"]["SCORE"], 70);      // the best stays
  EXPECT_EQ(entries[1]["data"]["NAME"], "Annie");  // the latest name shows

  const auto avatar = client.Get("/v1/avatars/0.png");
  ASSERT_TRUE(avatar);
  EXPECT_EQ(avatar->status, 200);
  EXPECT_EQ(avatar->get_header_value("Content-Type"), "image/png");
  // The eight bytes of the PNG signature, so the body is a real picture and not an error text
  // under an image content type.
  EXPECT_EQ(avatar->body.substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST_F(ServerTest, EveryErrorIsJsonWithItsStatus) {
  const std::string token = Login();
  ASSERT_FALSE(token.empty());
  // These helpers take a JSON value rather than a string or a number, so a row can send the wrong
  // type, as score("12") and named(7) do. The other attributes stay valid, which leaves one cause
  // for the refusal.
  const auto score = [](nlohmann::json s) { return Event({{"SCORE", s}, {"NAME", "Ann"}, {"IMAGE", kImage}}); };
  const auto named = [](nlohmann::json n) { return Event({{"SCORE", 1}, {"NAME", n}, {"IMAGE", kImage}}); };
  const auto image = [](nlohmann::json i) { return Event({{"SCORE", 1}, {"NAME", "Ann"}, {"IMAGE", i}}); };
  // The numeric id in the table has 17 digits, as long as a valid id, so it is refused for its
  // type and not for its length.
  const auto device = [](nlohmann::json id, nlohmann::json name) {
    return nlohmann::json{{"deviceId", id}, {"displayName", name}}.dump();
  };
  // Each row is meant to have one fault. The 401 score post has a valid body, the unknown board is
  // asked for with a token, and the 413 body is a valid score followed by spaces, which JSON
  // allows. Twenty rows use the same token, as many as the rate limit lets through at once, so
  // further rows with a token may meet 429 instead of their own status.
  const struct {
    std::string method, path;
    bool withToken;
    std::string body;
    int status;
  } cases[] = {
      {"POST", "/v1/auth/device", false, "{not json", 400},
      {"POST", "/v1/auth/device", false, "[1, 2]", 400},
      {"POST", "/v1/auth/device", false, R"({"displayName": "Ann"})", 400},
      {"POST", "/v1/auth/device", false, device(12345678901234567, "Ann"), 400},
      {"POST", "/v1/auth/device", false, device("short", "Ann"), 400},
      {"POST", "/v1/auth/device", false, device("device_0000000001", "Ann"), 400},
      {"POST", "/v1/auth/device", false, device("device-0000000001", ""), 400},
      {"POST", "/v1/auth/device", false, device("device-0000000001", std::string(21, 'a')), 400},
      {"POST", "/v1/events", true, "{", 400},
      {"POST", "/v1/events", true, Event({{"SCORE", 1}, {"NAME", "Ann"}, {"IMAGE", kImage}}, "LEVEL_UP"), 400},
      {"POST", "/v1/events", true, R"({"eventKey": "SUBMIT_SCORE"})", 400},
      {"POST", "/v1/events", true, Event({{"NAME", "Ann"}, {"IMAGE", kImage}}), 400},
      {"POST", "/v1/events", true, score(100'000'001), 400},
      {"POST", "/v1/events", true, score(-1), 400},
      {"POST", "/v1/events", true, score("12"), 400},
      {"POST", "/v1/events", true, named(""), 400},
      {"POST", "/v1/events", true, named("Ann\u0007"), 400},
      {"POST", "/v1/events", true, named(std::string(21, 'n')), 400},
      {"POST", "/v1/events", true, named(7), 400},
      {"POST", "/v1/events", true, image("not base64!"), 400},
      {"POST", "/v1/events", true, image("ZnRwOi8vZXhhbXBsZS5vcmcv"), 400},  // ftp://example.org/
      {"POST", "/v1/events", true, image("aHR0cDovL2EuYi9jZB=="), 400},      // pad bits set
      {"GET", "/v1/leaderboards/Score_LeaderBoard?count=abc", true, "", 400},
      {"GET", "/v1/leaderboards/Score_LeaderBoard?count=0", true, "", 400},
      {"POST", "/v1/events", false, score(1), 401},
      {"GET", "/v1/leaderboards/Score_LeaderBoard", false, "", 401},
      {"GET", "/v1/nothing", false, "", 404},
      {"GET", "/v1/leaderboards/No_Such_Board", true, "", 404},
      {"GET", "/v1/avatars/99.png", false, "", 404},
      {"DELETE", "/v1/health", false, "", 405},
      {"GET", "/v1/events", true, "", 405},
      {"PUT", "/v1/auth/device", false, "{}", 405},
      {"POST", "/v1/leaderboards/Score_LeaderBoard", true, "{}", 405},
      {"POST", "/v1/events", true, score(1) + std::string(161 * 1024, ' '), 413},
  };
  for (const auto& c : cases) {
    httplib::Headers headers = c.withToken ? Bearer(token) : httplib::Headers{};
    // A method other than GET, POST and PUT is sent as DELETE, so a row with a new method needs a
    // branch here.
    httplib::Result r = c.method == "GET"      ? client.Get(c.path.c_str(), headers)
                        : c.method == "POST"   ? client.Post(c.path.c_str(), headers, c.body, "application/json")
                        : c.method == "PUT"    ? client.Put(c.path.c_str(), headers, c.body, "application/json")
                                               : client.Delete(c.path.c_str(), headers);
    // The oversized body must get an answer too; a connection closed without one fails here.
    ASSERT_TRUE(r) << c.method << " " << c.path << ": no answer";
    EXPECT_EQ(r->status, c.status) << c.method << " " << c.path << " " << c.body.substr(0, 80) << " -> " << r->body;
    // With exceptions off, a body that is not JSON parses to a discarded value. That is no object,
    // so the check below fails with the body printed instead of the parse throwing.
    const auto body = nlohmann::json::parse(r->body, nullptr, false);
    EXPECT_TRUE(body.is_object() && body["error"].is_string()) << r->body;
  }
  // Unknown and lapsed tokens are refused alike; another scheme is no token.
  for (const httplib::Headers& h : {Bearer("unknown-token"), httplib::Headers{{"Authorization", "Basic " + token}}}) {
    // The body is a valid score and the Basic header carries the real token, so the refusal can
    // come from the credentials alone.
    const auto r = client.Post("/v1/events", h, score(1), "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 401);
  }
}

TEST_F(ServerTest, NamesThatShowNothingAndPicturesInsideTheNetworkAreRefused) {
  const std::string token = Login();
  ASSERT_FALSE(token.empty());
  // Built at run time because the port differs from run to run. It is a loopback address like the
  // refused one in the table, and passes because it leads to this server's own avatars.
  const std::string own = "http://127.0.0.1:" + std::to_string(server.port()) + "/v1/avatars/1.png";
  // The names are spaces, a zero-width space, and a visible name with a right-to-left override.
  // The refused addresses are link-local and loopback. Name and address are never both wrong in
  // one row.
  const struct {
    std::string name, address;
    int status;
  } cases[] = {
      {"   ", "http://example.org/me.png", 400},
      {"\u200b", "http://example.org/me.png", 400},
      {"Ann\u202e", "http://example.org/me.png", 400},
      {"Ann", "http://169.254.169.254/latest/meta-data", 400},
      {"Ann", "http://127.0.0.1:22/", 400},
      {"Ann", own, 200},  // the server's own avatar, at the address it was reached at
  };
  for (const auto& c : cases) {
    // The picture's address travels in base64, so the table can keep it readable and encode it
    // here.
    const auto r = client.Post("/v1/events", Bearer(token),
                               Event({{"SCORE", 1}, {"NAME", c.name}, {"IMAGE", engine::Base64Encode(c.address)}}),
                               "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status) << c.name << " " << c.address << " -> " << r->body;
  }
  // The display name at login is held to the same kind of rule: a lone zero-width no-break space
  // is refused although the device id is well formed.
  const auto login = client.Post("/v1/auth/device", nlohmann::json{{"deviceId", "device-0000000009"}, {"displayName", "\ufeff"}}.dump(),
                                 "application/json");
  ASSERT_TRUE(login);
  EXPECT_EQ(login->status, 400);
}

TEST_F(ServerTest, RequestsBeyondTheRateLimitsAre429) {
  const std::string token = Login();
  int refused = 0;
  for (int i = 0; i < 40; ++i) {
    const auto r = client.Get("/v1/leaderboards/Score_LeaderBoard", Bearer(token));
    ASSERT_TRUE(r);
    // Adds one for a 429 and nothing for another status.
    refused += r->status == 429;
  }
  // At least 10 refusals means at most 30 of the 40 pass: the 20 allowed at once and 10 more,
  // which take 2 s to come in at 5 a second.
  EXPECT_GE(refused, 10);  // 20 at once and 5 a second: the test takes well under 4 s
  int authRefused = 0;
  // The ids end in 10 to 54, so they keep the length of a valid id and each belongs to a new
  // device. A limit counted per device would refuse none of them.
  for (int i = 0; i < 45; ++i) authRefused += Login("device-00000000" + std::to_string(10 + i)).empty();
  EXPECT_GE(authRefused, 5);
  // Health still answers after both limits have been hit.
  EXPECT_EQ(client.Get("/v1/health")->status, 200);
}

TEST_F(ServerTest, AThousandMalformedRequestsLeaveItAnswering) {
  // The fixed seed makes the same thousand requests on each run, so a failure can be repeated.
  std::mt19937 random(17);
  std::vector<std::string> requests;
  // Among the shapes are a length below zero, one too large for 64 bits, a chunk size that is not
  // hexadecimal, and a path and a header name of thousands of bytes.
  const std::string shapes[] = {
      "GET\r\n\r\n",
      "NOT-A-METHOD / HTTP/1.1\r\n\r\n",
      "GET /v1/health HTTP/9.9\r\n\r\n",
      "POST /v1/events HTTP/1.1\r\nContent-Length: -5\r\n\r\n",
      "POST /v1/events HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n",
      "POST /v1/auth/device HTTP/1.1\r\nContent-Length: 3\r\n\r\n{{{",
      "POST /v1/auth/device HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
      "GET /" + std::string(10000, 'a') + " HTTP/1.1\r\n\r\n",
      "GET /v1/health HTTP/1.1\r\n" + std::string(9000, 'h') + ": x\r\n\r\n",
      "GET /v1/leaderboards/%00%ff HTTP/1.1\r\nAuthorization: Bearer \x01\x02\r\n\r\n",
  };
  // Each of the ten shapes is sent a hundred times. As 3 and 10 share no factor, the noise falls
  // on every shape in some rounds and leaves it as written in others.
  for (int i = 0; i < 1000; ++i) {
    std::string r = shapes[i % std::size(shapes)];
    if (i % 3 == 0)  // and some bytes of noise in the middle
      for (int j = 0; j < 8; ++j) r[random() % r.size()] = static_cast<char>(random());
    // The extra blank lines end the header block even where the noise has damaged the shape's own
    // ending.
    requests.push_back(r + "\r\n\r\n");
  }
  // The counter hands each index to exactly one sender. The list is complete before the threads
  // start and is only read after that, so it needs no lock.
  std::atomic<int> serverErrors{0}, next{0};
  std::vector<std::thread> senders;
  for (int t = 0; t < 8; ++t)
    senders.emplace_back([&] {
      for (int i; (i = next++) < static_cast<int>(requests.size());) {
        RawSocket s(server.port());
        if (!s.ok()) continue;
        s.Send(requests[i]);
        // Sending ends before the reading starts, so the server can tell that nothing more of a
        // cut-off request will come.
        s.EndSending();
        const std::string answer = s.ReadAll(3);
        // A test for the start of the answer, which covers the statuses 500 to 599. An empty
        // answer does not count: the server may drop such a request, but not fail on it.
        if (answer.rfind("HTTP/1.1 5", 0) == 0) ++serverErrors;
      }
    });
  for (auto& t : senders) t.join();
  EXPECT_EQ(serverErrors, 0);
  const auto health = client.Get("/v1/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  // A login goes further than the health check: the server must still read a body and hand out a
  // token.
  EXPECT_FALSE(Login().empty());
}

TEST_F(ServerTest, AStalledRequestIsDropped) {
  RawSocket s(server.port());
  ASSERT_TRUE(s.ok());
  // The header promises 100 bytes and 11 follow. The sending side stays open, so the close has to
  // come from the server's time-out.
  s.Send("POST /v1/auth/device HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"deviceId\"");
  bool closed = false;
  s.ReadAll(4, &closed);  // the request time-out is 1 s
  EXPECT_TRUE(closed);
  EXPECT_EQ(client.Get("/v1/health")->status, 200);
}

// A request is half sent when the signal arrives. The server must still read the rest, answer 200
// and then exit with 0.
TEST(ServerProcessTest, StopSignalsFinishTheRequestInFlightAndExitZero) {
  for (const int signal : {SIGTERM, SIGINT}) {
    // Directory and server are made anew for each signal, since the first signal ends its process.
    testing_support::TempDir dir;
    BackendServer server({"--db", (dir / "backend.db").string()});
    ASSERT_TRUE(server.ok()) << server.process().output();
    RawSocket s(server.port());
    const std::string body = R"({"deviceId": "device-0000000001", "displayName": "Ann"})";
    // Asking for the connection to be closed lets ReadAll end with the answer instead of waiting
    // on a kept-alive connection.
    s.Send("POST /v1/auth/device HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body.substr(0, 10));
    // Gives the server time to take the connection and read the headers; a signal sent sooner
    // could find no request in flight.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    server.process().Signal(signal);
    // Gives the signal time to be handled before the rest of the body arrives, so the request
    // really ends during the shutdown.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    s.Send(body.substr(10));
    const std::string answer = s.ReadAll(5);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    EXPECT_EQ(server.process().Wait(5), 0) << server.process().output();
  }
}

// Covers values out of range, values of the wrong form, an unknown flag, a flag without its value,
// and two stores named at once.
TEST(ServerProcessTest, BadFlagsExitTwoWithOneLine) {
  const std::vector<std::vector<std::string>> cases = {
      {"--port", "70000"}, {"--port", "x"},   {"--threads", "0"}, {"--db", "a.db", "--postgres", "host=/tmp"},
      {"--bogus"},         {"--port"},        {"--request-timeout", "0"},
      {"--allow-origin", "play.example.org"}, {"--allow-origin", "https://play.example.org/game"},
      {"--allow-origin", "*"},                {"--idle-timeout", "0"}, {"--max-connections", "many"},
      {"--connections-per-address", "0"},     {"--trusted-proxy", "proxy.example.org"}, {"--body-memory", "0"},
      {"--metrics-bind", "9100"},             {"--metrics-bind", "127.0.0.1:x"},
  };
  for (const auto& args : cases) {
    std::vector<std::string> argv = {LANECUTTER_SERVER_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string output;
    // Exit code 2 stands for a command line that is refused; a store that cannot be opened gives 1
    // in the next test.
    EXPECT_EQ(testing_support::RunToEnd(argv, &output, 10), 2) << args[0];
    EXPECT_EQ(output.rfind("lanecutter-server: ", 0), 0u) << output;
    // Exactly one newline: the message is a single finished line with no usage text after it.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  }
}

// Both command lines are well formed, so the failure comes from opening the store. The socket
// directory named for PostgreSQL is never created, and nobody can create directories under /proc,
// not even root.
TEST(ServerProcessTest, AStoreItCannotOpenExitsOneWithOneLine) {
  testing_support::TempDir dir;
  const std::vector<std::vector<std::string>> cases = {
      {"--postgres", "host=" + (dir / "no-server").string() + " dbname=x"},
      {"--db", "/proc/no/such/place.db"},
  };
  for (const auto& args : cases) {
    std::vector<std::string> argv = {LANECUTTER_SERVER_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string output;
    EXPECT_EQ(testing_support::RunToEnd(argv, &output, 10), 1) << args[1];
    EXPECT_EQ(output.rfind("lanecutter-server: cannot ", 0), 0u) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  }
}

TEST(ServerProcessTest, TheDefaultStoreIsAFileInTheDataHome) {
  testing_support::TempDir dir;
  // No store flag is given. The variable points the data home at the temporary directory, so the
  // test leaves the user's own data alone.
  BackendServer server({}, {"XDG_DATA_HOME=" + dir.path().string()});
  ASSERT_TRUE(server.ok()) << server.process().output();
  EXPECT_TRUE(std::filesystem::exists(dir / "lanecutter-server/backend.db"));
  EXPECT_EQ(server.process().Stop(SIGTERM), 0);
}

}  // namespace
