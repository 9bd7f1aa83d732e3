// lanecutter-server over a store file changed outside it: a leaderboard row
// whose name is not UTF-8 cannot go into a JSON answer, and it alone is left
// out; the board is still served.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "tests/support/backend_server.h"
#include "tests/support/temp_dir.h"

namespace {

// Two players log in and post a score each through the HTTP API, then the test opens the server's
// SQLite file itself and spoils one stored name while the server keeps running. The other player
// then reads the board, which must come back as 200 with just the sound row.
TEST(DamagedStoreTest, ARowThatIsNotUtf8IsLeftOutAndTheBoardIsServed) {
  testing_support::TempDir dir;
  testing_support::BackendServer server{{"--db", (dir / "backend.db").string()}};
  ASSERT_TRUE(server.ok()) << server.process().output();
  httplib::Client client{"127.0.0.1", server.port()};
  client.set_read_timeout(5, 0);
  std::string tokens[2];
  for (int i = 0; i < 2; ++i) {
    const std::string name = i ? "Bo" : "Ann";
    const auto login = client.Post(
        "/v1/auth/device", nlohmann::json{{"deviceId", "device-000000000" + std::to_string(i)}, {"displayName", name}}.dump(),
        "application/json");
    ASSERT_TRUE(login && login->status == 200);
    tokens[i] = nlohmann::json::parse(login->body)["token"];
    // Ann posts 10 and Bo 11, so the row spoilt below is the lower of the two.
    const nlohmann::json post = {
        {"eventKey", "SUBMIT_SCORE"},
        {"attributes", {{"SCORE", 10 + i}, {"NAME", name}, {"IMAGE", "aHR0cDovL2V4YW1wbGUub3JnL21lLnBuZw=="}}}};
    const auto posted = client.Post("/v1/events", {{"Authorization", "Bearer " + tokens[i]}}, post.dump(),
                                    "application/json");
    ASSERT_TRUE(posted && posted->status == 200);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "backend.db").c_str(), &db), SQLITE_OK);
  // The cast turns the blob into text without checking its encoding. Its last byte, 8D, is a UTF-8
  // continuation byte with no lead byte before it. The statement also succeeds when no row
  // matches, but then both entries would show up in the count below.
  EXPECT_EQ(sqlite3_exec(db, "UPDATE scores SET name = CAST(X'416E8D' AS TEXT) WHERE name = 'Ann'", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  const auto board = client.Get("/v1/leaderboards/Score_LeaderBoard", {{"Authorization", "Bearer " + tokens[1]}});
  ASSERT_TRUE(board);
  ASSERT_EQ(board->status, 200) << board->body;
  const auto entries = nlohmann::json::parse(board->body)["entries"];
  ASSERT_EQ(entries.size(), 1u) << board->body;
  EXPECT_EQ(entries[0]["data"]["NAME"], "Bo");
}

}  // namespace
