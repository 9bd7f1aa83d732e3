// CORS on lanecutter-server (a real process on a loopback port): only the
// origins given with --allow-origin are answered with CORS headers, and only
// their preflights pass; a server given none answers none.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "tests/support/backend_server.h"
#include "tests/support/temp_dir.h"

namespace {

// A fixture starts a fresh server with two listed origins and points one HTTP client at it. One
// test runs a table of requests through that client and checks status and headers for each mix of
// origin and method. Another acts as a page on a listed origin, where the token from the login
// answer authorises the later post and board read, so their order is fixed. The last test starts
// its own server without a list.
const std::string kPage = "http://127.0.0.1:8080";
// Shares its host with the second listed origin but lacks that one's port 8443, and a different
// port makes a different origin.
const std::string kOtherPage = "https://play.example.org";

// Members are built in declaration order, and that order is needed: the server takes its database
// path from dir, and the client takes its port from the server. Destruction runs in reverse, so
// the directory outlives the server.
struct CorsTest : testing::Test {
  testing_support::TempDir dir;
  // Both origins are given in forms a browser would not send, one with a trailing slash and one
  // with capitals in scheme and host. The table expects them to match the plain lower-case form in
  // the Origin header.
  testing_support::BackendServer server{{"--db", (dir / "backend.db").string(), "--allow-origin", kPage + "/",
                                         "--allow-origin", "HTTPS://Play.Example.org:8443"}};
  httplib::Client client{"127.0.0.1", server.port()};

  void SetUp() override {
    ASSERT_TRUE(server.ok()) << server.process().output();
    client.set_read_timeout(5, 0);
  }
};

TEST_F(CorsTest, OnlyListedOriginsGetCorsHeaders) {
  struct Case {
    const char* what;
    std::string method;
    httplib::Headers headers;
    int status;
    std::string allowOrigin;  // empty: none at all
  };
  // Access-Control-Request-Method is what makes an OPTIONS request a preflight; the table's last
  // row leaves it out and expects 405 instead of 204.
  const httplib::Headers preflight = {{"Access-Control-Request-Method", "POST"},
                                      {"Access-Control-Request-Headers", "authorization, content-type"}};
  // Takes the headers by value, so the shared preflight set stays without an Origin for the row
  // that needs none.
  auto with = [](httplib::Headers headers, const std::string& origin) {
    headers.emplace("Origin", origin);
    return headers;
  };
  // An unlisted origin still gets its 200 on a GET, only without CORS headers, because it is the
  // browser that withholds the answer from the page. Only a preflight is refused outright, with
  // 403.
  const std::vector<Case> cases = {
      {"allowed origin", "GET", with({}, kPage), 200, kPage},
      {"allowed origin, given in capitals with a port", "GET", with({}, "https://play.example.org:8443"), 200,
       "https://play.example.org:8443"},
      {"allowed host on another port", "GET", with({}, "https://play.example.org"), 200, ""},
      {"other origin", "GET", with({}, kOtherPage), 200, ""},
      {"origin with a path", "GET", with({}, kPage + "/x"), 200, ""},
      {"no origin", "GET", {}, 200, ""},
      {"allowed origin, an error answer", "POST", with({}, kPage), 400, kPage},
      {"preflight, allowed origin", "OPTIONS", with(preflight, kPage), 204, kPage},
      {"preflight, other origin", "OPTIONS", with(preflight, kOtherPage), 403, ""},
      {"preflight, no origin", "OPTIONS", preflight, 403, ""},
      {"plain OPTIONS, allowed origin", "OPTIONS", with({}, kPage), 405, kPage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    httplib::Request request;
    request.method = c.method;
    // The POST row sends a body that is not JSON to the login route, which yields the 400 needed
    // to see CORS headers on an error.
    request.path = c.method == "POST" ? "/v1/auth/device" : "/v1/health";
    request.headers = c.headers;
    if (c.method == "POST") request.body = "not json";
    const auto r = client.send(request);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
    // Expected even without an Origin, since a shared cache could otherwise hand one origin's
    // answer to another.
    EXPECT_EQ(r->get_header_value("Vary"), "Origin");
    EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), c.allowOrigin);
    const bool passedPreflight = c.status == 204;
    for (const char* header : {"Access-Control-Allow-Methods", "Access-Control-Allow-Headers", "Access-Control-Max-Age"})
      EXPECT_EQ(r->has_header(header), passedPreflight) << header;
    // get_header_value gives an empty string for a missing header too, so the comparison above
    // cannot tell absent from empty; this loop can.
    if (c.allowOrigin.empty()) {
      for (const auto& [name, value] : r->headers)
        EXPECT_NE(name.rfind("Access-Control-", 0), 0u) << name << ": " << value;
    }
    if (passedPreflight) {
      EXPECT_EQ(r->get_header_value("Access-Control-Allow-Methods"), "GET, POST, DELETE");
      EXPECT_EQ(r->get_header_value("Access-Control-Allow-Headers"), "Authorization, Content-Type");
      EXPECT_GT(std::stoi(r->get_header_value("Access-Control-Max-Age")), 0);
    }
    if (c.status == 403) {
      EXPECT_TRUE(nlohmann::json::parse(r->body).contains("error")) << r->body;
    }
  }
}

TEST_F(CorsTest, AnAllowedPageLogsInPostsAndReadsTheBoard) {
  const httplib::Headers page = {{"Origin", kPage}};
  const auto login = client.Post("/v1/auth/device", page, R"({"deviceId":"device-cors-000001","displayName":"Ann"})",
                                 "application/json");
  ASSERT_TRUE(login);
  // Fatal, because the token is parsed out of this body next.
  ASSERT_EQ(login->status, 200) << login->body;
  EXPECT_EQ(login->get_header_value("Access-Control-Allow-Origin"), kPage);
  const std::string token = nlohmann::json::parse(login->body).at("token");
  httplib::Headers authorised = page;
  authorised.emplace("Authorization", "Bearer " + token);
  const auto post = client.Post(
      "/v1/events", authorised,
      R"({"eventKey":"SUBMIT_SCORE","attributes":{"SCORE":321,"NAME":"Ann","IMAGE":"aHR0cDovL2V4YW1wbGUub3JnL21lLnBuZw=="}})",
      "application/json");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 200) << post->body;
  EXPECT_EQ(post->get_header_value("Access-Control-Allow-Origin"), kPage);
  // The page's client honours a refusal's Retry-After only if it may read it.
  EXPECT_EQ(post->get_header_value("Access-Control-Expose-Headers"), "Retry-After");
  const auto board = client.Get("/v1/leaderboards/Score_LeaderBoard?count=10", authorised);
  ASSERT_TRUE(board);
  EXPECT_EQ(board->get_header_value("Access-Control-Allow-Origin"), kPage);
  // The database is new for each test, so the score just posted must be the first entry.
  EXPECT_EQ(nlohmann::json::parse(board->body).at("entries").at(0).at("data").at("SCORE"), 321) << board->body;
}

TEST(CorsDefaultTest, AServerWithNoAllowedOriginsAnswersNoCorsAndRefusesPreflights) {
  testing_support::TempDir dir;
  testing_support::BackendServer server({"--db", (dir / "backend.db").string()});
  ASSERT_TRUE(server.ok()) << server.process().output();
  httplib::Client client("127.0.0.1", server.port());
  client.set_read_timeout(5, 0);
  const auto get = client.Get("/v1/health", {{"Origin", kPage}});
  ASSERT_TRUE(get);
  EXPECT_FALSE(get->has_header("Access-Control-Allow-Origin"));
  // Only a refusal of some kind is required here; the exact status is left open.
  const auto preflight = client.Options("/v1/auth/device", {{"Origin", kPage}, {"Access-Control-Request-Method", "POST"}});
  ASSERT_TRUE(preflight);
  EXPECT_GE(preflight->status, 400);
  EXPECT_FALSE(preflight->has_header("Access-Control-Allow-Origin"));
}

}  // namespace
