// The backend's rules that need a clock or a look inside the store: tokens
// kept as digests, the 30-day expiry, the rate limits, the reply shapes.
#include "backend/backend.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "backend/sha256.h"
#include "backend/sqlite_store.h"
#include "tests/support/temp_dir.h"

namespace {

using backend::Backend;

// The order of the members matters: the store opens a file in dir, and the backend is built on the
// store. They are destroyed in reverse, so the backend goes first and the store goes before the
// directory that holds its file.
struct BackendTest : testing::Test {
  testing_support::TempDir dir;
  backend::SqliteStore store{dir / "backend.db", 1};
  double now = 1'800'000'000;
  // The lambda reads now at each call, so a test moves the backend's time by adding seconds to now
  // and never has to wait. Time stands still otherwise, which makes the rate limit counts exact.
  Backend backend{store, {}, [this] { return now; }};

  // Logs a device in and returns the reply's body, from which tests take userId and token. Calls
  // that give no address share one, and so share its login allowance.
  nlohmann::json Auth(const std::string& device, const std::string& name = "Ann", const std::string& from = "1.2.3.4") {
    const backend::Reply r = backend.AuthenticateDevice({{"deviceId", device}, {"displayName", name}}, from);
    EXPECT_EQ(r.status, 200) << r.body;
    return r.body;
  }
  // Posts a score as the token's user and returns only the status, so that refusals (401, 429) can
  // be checked as easily as a 200.
  int Post(const std::string& token, int64_t score, const std::string& name = "Ann") {
    const nlohmann::json body = {{"eventKey", "SUBMIT_SCORE"},
                                 {"attributes", {{"SCORE", score}, {"NAME", name}, {"IMAGE", "aHR0cDovL2EuYi9j"}}}};
    return backend.LogEvent(token, body).status;
  }
};

TEST_F(BackendTest, ADeviceKeepsItsUserIdAndEachLoginGetsAFreshLongToken) {
  const auto first = Auth("device-0000000001", "Ann");
  const auto second = Auth("device-0000000001", "Annie");
  EXPECT_EQ(first["userId"], second["userId"]);
  EXPECT_NE(first["token"], second["token"]);
  // Each character carries 6 bits, so 256 bits need 43 of them (256 / 6 = 42.7, rounded up)
  // without padding.
  EXPECT_GE(first["token"].get<std::string>().size(), 43u);  // 256 bits in Base64url
  EXPECT_NE(Auth("device-0000000002")["userId"], first["userId"]);
  // Both tokens work.
  EXPECT_EQ(Post(first["token"], 5), 200);
  EXPECT_EQ(Post(second["token"], 6), 200);
}

TEST_F(BackendTest, TokensAreStoredOnlyAsDigests) {
  const std::string token = Auth("device-0000000001")["token"];
  EXPECT_TRUE(store.FindSession(backend::Sha256Hex(token)));
  // The raw token must not work as a key: a lookup has to hash it first.
  EXPECT_FALSE(store.FindSession(token));
  // The write-ahead log is read too, because a row just written may still be there and not yet in
  // the main file. Searching the main file alone could miss a stored token.
  std::ifstream file(dir / "backend.db", std::ios::binary), wal(dir / "backend.db-wal", std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf() << wal.rdbuf();
  EXPECT_EQ(bytes.str().find(token), std::string::npos);
}

TEST_F(BackendTest, ATokenExpiresAfterThirtyDays) {
  const std::string token = Auth("device-0000000001")["token"];
  // The last valid second is kSessionSeconds - 1 after the login; at exactly kSessionSeconds the
  // token is refused. The accepted post in between shows that using a token does not extend it.
  now += Backend::kSessionSeconds - 1;
  EXPECT_EQ(Post(token, 5), 200);
  now += 1;
  EXPECT_EQ(Post(token, 5), 401);
  // A fresh backend (another process) reads the expiry from the store.
  Backend other(store, {}, [this] { return now; });
  EXPECT_EQ(other.Leaderboard(token, "Score_LeaderBoard", std::nullopt).status, 401);
}

TEST_F(BackendTest, EachTokenHasABurstOfTwentyAndFiveASecond) {
  const std::string token = Auth("device-0000000001")["token"];
  const std::string other = Auth("device-0000000002")["token"];
  // The clock does not move during these posts, so nothing is refilled and the 21st request is the
  // first refused.
  for (int i = 0; i < 20; ++i) ASSERT_EQ(Post(token, i), 200) << i;
  EXPECT_EQ(Post(token, 99), 429);
  // Reading the board draws on the same allowance as posting, while another token has its own.
  EXPECT_EQ(backend.Leaderboard(token, "Score_LeaderBoard", std::nullopt).status, 429);
  EXPECT_EQ(Post(other, 1), 200);
  // One second gives back five requests, not the full burst, so the sixth post after it is
  // refused.
  now += 1;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Post(token, 30), 200) << i;
  EXPECT_EQ(Post(token, 31), 429);
  // The refused posts were not stored.
  const auto rows = store.Top("Score_LeaderBoard", 10);
  // There is one row for each of the two users. The first token's best is 30; had a refused post
  // been stored, 99 or 31 would stand there instead.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].score, 30);
}

TEST_F(BackendTest, AuthenticationIsLimitedPerAddress) {
  int accepted = 0;
  for (int i = 0; i < 40; ++i)
    accepted += backend.AuthenticateDevice({{"deviceId", "device-0000000001"}, {"displayName", "A"}}, "9.9.9.9").status == 200;
  // With the clock still, 30 of the 40 logins pass. The same device is then accepted from another
  // address, so the count belongs to the address and not to the device.
  EXPECT_EQ(accepted, 30);
  EXPECT_EQ(backend.AuthenticateDevice({{"deviceId", "device-0000000001"}, {"displayName", "A"}}, "8.8.8.8").status, 200);
}

TEST_F(BackendTest, TheLeaderboardListsRanksBestFirstWithTheEntryData) {
  const auto ann = Auth("device-0000000001");
  const auto bo = Auth("device-0000000002", "Bo");
  Post(ann["token"], 10);
  Post(bo["token"], 30, "Bo");
  const backend::Reply r = backend.Leaderboard(ann["token"].get<std::string>(), "Score_LeaderBoard", "10");
  ASSERT_EQ(r.status, 200);
  // The whole body is compared, so a missing or an additional field fails too. The userId inside
  // data is not among the attributes posted; the backend adds it from the session.
  const nlohmann::json expected = {
      {"entries",
       {{{"rank", 1}, {"data", {{"NAME", "Bo"}, {"SCORE", 30}, {"IMAGE", "aHR0cDovL2EuYi9j"}, {"userId", bo["userId"]}}}},
        {{"rank", 2},
         {"data", {{"NAME", "Ann"}, {"SCORE", 10}, {"IMAGE", "aHR0cDovL2EuYi9j"}, {"userId", ann["userId"]}}}}}}};
  EXPECT_EQ(r.body, expected);
  EXPECT_EQ(backend.Leaderboard(ann["token"].get<std::string>(), "Other", std::nullopt).status, 404);
}

TEST_F(BackendTest, AroundMeAnswersTheCallersRankTheBoardsSizeAndTheEntriesAroundIt) {
  const std::string ann = Auth("device-0000000001")["token"];
  const auto bo = Auth("device-0000000002", "Bo");
  const std::string cy = Auth("device-0000000003", "Cy")["token"];
  const std::string newcomer = Auth("device-0000000004", "Di")["token"];
  Post(ann, 10);
  Post(bo["token"], 30, "Bo");
  Post(cy, 20, "Cy");
  const backend::Reply r = backend.AroundMe(ann, "Score_LeaderBoard", "2");
  ASSERT_EQ(r.status, 200) << r.body;
  // The board is Bo 30, Cy 20, Ann 10. Ann is last with nobody below her, so her two entries are
  // Cy's and her own, ranks 2 and 3.
  EXPECT_EQ(r.body["rank"], 3);
  EXPECT_EQ(r.body["total"], 3);
  ASSERT_EQ(r.body["entries"].size(), 2u);
  EXPECT_EQ(r.body["entries"][0]["rank"], 2);
  EXPECT_EQ(r.body["entries"][0]["data"]["NAME"], "Cy");
  EXPECT_EQ(r.body["entries"][1]["rank"], 3);
  EXPECT_EQ(r.body["entries"][1]["data"]["SCORE"], 10);
  // Without a count the default must reach up to rank 1 for Bo to come first.
  EXPECT_EQ(backend.AroundMe(bo["token"].get<std::string>(), "Score_LeaderBoard", std::nullopt).body["entries"][0]["data"]["userId"],
            bo["userId"]);
  // Without an entry: no rank, the board's size, nothing around.
  EXPECT_EQ(backend.AroundMe(newcomer, "Score_LeaderBoard", std::nullopt).body,
            (nlohmann::json{{"rank", nullptr}, {"total", 3}, {"entries", nlohmann::json::array()}}));
  EXPECT_EQ(backend.AroundMe(ann, "Other", std::nullopt).status, 404);
  // A count of zero is a bad request, not an empty list.
  EXPECT_EQ(backend.AroundMe(ann, "Score_LeaderBoard", "0").status, 400);
  EXPECT_EQ(backend.AroundMe("not-a-token", "Score_LeaderBoard", std::nullopt).status, 401);
}

// A store changed outside (a damaged SQLite file) can hold text that is not
// UTF-8, which no JSON answer carries: what holds it is left out, the rest
// is served.
TEST_F(BackendTest, TextInTheStoreThatIsNotUtf8LeavesOutOnlyWhatHoldsIt) {
  const auto ann = Auth("device-0000000001");
  const auto bo = Auth("device-0000000002", "Bo");
  const auto cy = Auth("device-0000000003", "Cy");
  Post(ann["token"], 10);
  Post(bo["token"], 30, "Bo");
  Post(cy["token"], 50, "Cy");
  // The replay goes straight into the store, past the backend's own checks, so that there is a row
  // to damage below.
  store.PutReplay("Score_LeaderBoard", {bo["userId"], 30, "Bo", "aHR0cDovL2EuYi9j", "LCRP", backend::Verification::Unchecked, ""});
  // A second connection changes the file while the store has it open. Each UPDATE commits by
  // itself, so the store's next read sees it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "backend.db").c_str(), &db), SQLITE_OK);
  // The cast keeps the value as text. Its last byte, 8D, is a continuation byte with no lead byte
  // before it, which UTF-8 does not allow.
  for (const char* damage : {"UPDATE scores SET name = CAST(X'426F8D' AS TEXT) WHERE name = 'Bo'",
                             "UPDATE replays SET name = CAST(X'426F8D' AS TEXT)"})
    EXPECT_EQ(sqlite3_exec(db, damage, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);

  const backend::Reply board = backend.Leaderboard(ann["token"].get<std::string>(), "Score_LeaderBoard", "10");
  ASSERT_EQ(board.status, 200);
  // A plain dump throws on text that is not UTF-8, so the failure message replaces bad bytes
  // instead of ending the test with an exception.
  ASSERT_EQ(board.body["entries"].size(), 2u) << board.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  EXPECT_EQ(board.body["entries"][0]["data"]["NAME"], "Cy");
  EXPECT_EQ(board.body["entries"][1]["rank"], 3);  // Bo's place stays taken
  EXPECT_NO_THROW(board.body.dump());
  // A replay is a single answer, so with its name unreadable there is nothing left to serve and it
  // counts as not found.
  EXPECT_EQ(backend.Replay(ann["token"].get<std::string>(), "Score_LeaderBoard", bo["userId"].get<std::string>()).status,
            404);
}

}  // namespace
