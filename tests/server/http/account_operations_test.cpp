// A player's records as operators and players handle them, on a running
// lanecutter-server over each store (a SQLite file, a throwaway PostgreSQL):
// `lanecutter-server admin` beside it (entries, remove-score, ban and unban,
// export, delete-player) and DELETE /v1/me.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "tests/support/backend_server.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/throwaway_postgres.h"

namespace {

using testing_support::BackendServer;

/// A logged-in device of the server on `port`.
struct Player {
  httplib::Client http;
  std::string token, userId;

  // Logs in while being constructed. A failed login is not reported here: token and userId just
  // stay empty, and the requests that follow show it.
  Player(int port, const std::string& device, const std::string& name) : http("127.0.0.1", port) {
    http.set_read_timeout(10, 0);
    const auto r = http.Post("/v1/auth/device", nlohmann::json{{"deviceId", device}, {"displayName", name}}.dump(),
                             "application/json");
    if (!r || r->status != 200) return;
    const auto body = nlohmann::json::parse(r->body);
    token = body["token"];
    userId = body["userId"];
  }
  // Built from the stored token on each call, so after the account is deleted the old token is
  // still sent, which the deletion test relies on.
  httplib::Headers auth() const { return {{"Authorization", "Bearer " + token}}; }
  /// POST /v1/events of a score under `name`: the answer's status and body.
  std::pair<int, nlohmann::json> Post(int score, const std::string& name) {
    const auto r = http.Post("/v1/events", auth(),
                             nlohmann::json{{"eventKey", "SUBMIT_SCORE"},
                                            {"attributes", {{"SCORE", score}, {"NAME", name}, {"IMAGE", "aHR0cDovL2EuYi9j"}}}}
                                 .dump(),
                             "application/json");
    // Status 0 means that no answer came, which no HTTP status can be confused with.
    if (!r) return {0, {}};
    // With exceptions turned off, a body that is not JSON gives a discarded value and the status
    // still reaches the test.
    return {r->status, nlohmann::json::parse(r->body, nullptr, false)};
  }
  /// The user ids on the board, best first.
  std::vector<std::string> Board() {
    std::vector<std::string> users;
    const auto r = http.Get("/v1/leaderboards/Score_LeaderBoard?count=100", auth());
    // A failed request returns one entry such as "status 401", so it cannot pass for an empty
    // board and the failed comparison prints the reason.
    if (!r || r->status != 200) return {"status " + std::to_string(r ? r->status : 0)};
    const nlohmann::json board = nlohmann::json::parse(r->body);
    for (const auto& entry : board["entries"]) users.push_back(entry["data"]["userId"]);
    return users;
  }
};

class AccountOperationsTest : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "postgres") {
      std::string why;
      auto* pg = testing_support::ThrowawayPostgres::Get(&why);
      // Skipping in SetUp also keeps the test body from running, so server_ is not used while
      // null.
      if (!pg) GTEST_SKIP() << why;
      // The same flags go to the server and to every admin command, which is how both work on one
      // store.
      storeFlags_ = {"--postgres", pg->FreshSchema()};
    } else {
      storeFlags_ = {"--db", (dir_ / "backend.db").string()};
    }
    server_ = std::make_unique<BackendServer>(storeFlags_);
    // A fatal failure here stops the test before its body, and the server's own output tells why
    // it did not start.
    ASSERT_TRUE(server_->ok()) << server_->process().output();
  }

  /// `lanecutter-server admin <args> <store flags>`: exit code and output.
  std::pair<int, std::string> Admin(std::vector<std::string> args) {
    // The store flags come last, so {"ban", id} runs as admin ban id --db path.
    std::vector<std::string> argv = {LANECUTTER_SERVER_BINARY, "admin"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.insert(argv.end(), storeFlags_.begin(), storeFlags_.end());
    std::string output;
    const int code = testing_support::RunToEnd(argv, &output, 30);
    return {code, output};
  }

  testing_support::TempDir dir_;
  std::vector<std::string> storeFlags_;
  // Declared last and so destroyed first: the server is gone before dir_, which holds its SQLite
  // file.
  std::unique_ptr<BackendServer> server_;
};

TEST_P(AccountOperationsTest, TheBoardExportsAsCsvThatQuotesWhatASpreadsheetWouldMisread) {
  Player ann(server_->port(), "device-000000000001", "Ann"), bo(server_->port(), "device-000000000002", "Bo");
  ASSERT_EQ(ann.Post(50, "=HYPERLINK(\"x\")").first, 200);
  ASSERT_EQ(bo.Post(70, "Bo, \"the\" best").first, 200);

  const auto [code, csv] = Admin({"export"});
  ASSERT_EQ(code, 0) << csv;
  // Rows are ranked by score, so Bo's 70 precedes Ann's 50. A name with a comma or a quote is
  // wrapped in quotes and its own quotes are doubled. Ann's starts with =, which a spreadsheet
  // would run as a formula, so an apostrophe is put in front.
  EXPECT_EQ(csv, "rank,userId,name,score,image\n"
                 "1," + bo.userId + ",\"Bo, \"\"the\"\" best\",70,aHR0cDovL2EuYi9j\n"
                 "2," + ann.userId + ",\"'=HYPERLINK(\"\"x\"\")\",50,aHR0cDovL2EuYi9j\n");
}

TEST_P(AccountOperationsTest, AnOperatorListsRemovesBansAndDeletesAPlayer) {
  Player ann(server_->port(), "device-000000000001", "Ann"), bo(server_->port(), "device-000000000002", "Bo");
  ASSERT_EQ(ann.Post(50, "Ann").first, 200);
  ASSERT_EQ(bo.Post(70, "Bo").first, 200);

  auto [code, out] = Admin({"entries", ann.userId});
  EXPECT_EQ(code, 0) << out;
  // The last column is empty because this post carried only a score, a name and an image.
  EXPECT_EQ(out, "board,kind,score,name,verification\nScore_LeaderBoard,score,50,Ann,\n");

  std::tie(code, out) = Admin({"remove-score", ann.userId});
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(ann.Board(), std::vector<std::string>{bo.userId});
  std::tie(code, out) = Admin({"remove-score", ann.userId});
  EXPECT_EQ(code, 1) << out;  // nothing left to remove

  // Banned, a post is refused with a code the client can tell apart; lifted, it lands again.
  std::tie(code, out) = Admin({"ban", ann.userId});
  EXPECT_EQ(code, 0) << out;
  // Ann's earlier score was removed above, so if this post got through despite the 403 she would
  // reappear on the board.
  const auto [status, body] = ann.Post(60, "Ann");
  EXPECT_EQ(status, 403);
  EXPECT_EQ(body.value("code", ""), "banned") << body.dump();
  EXPECT_EQ(ann.Board(), std::vector<std::string>{bo.userId});
  std::tie(code, out) = Admin({"unban", ann.userId});
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(ann.Post(60, "Ann").first, 200);
  // Ann's 60 ranks below Bo's 70, hence the order.
  EXPECT_EQ(ann.Board(), (std::vector<std::string>{bo.userId, ann.userId}));

  std::tie(code, out) = Admin({"delete-player", bo.userId});
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(ann.Board(), std::vector<std::string>{ann.userId});
  // An id that is no longer known is refused alike by a command that reads, one that deletes and
  // one that bans.
  for (const char* command : {"entries", "delete-player", "ban"}) {
    std::tie(code, out) = Admin({command, bo.userId});
    EXPECT_EQ(code, 1) << command;
    EXPECT_EQ(out, "lanecutter-server admin: no player '" + bo.userId + "'\n") << command;
  }
}

TEST_P(AccountOperationsTest, APlayerDeletesTheirOwnAccountAndABanOutlivesIt) {
  Player ann(server_->port(), "device-000000000001", "Ann"), bo(server_->port(), "device-000000000002", "Bo");
  ASSERT_EQ(ann.Post(50, "Ann").first, 200);
  ASSERT_EQ(bo.Post(70, "Bo").first, 200);

  const auto gone = ann.http.Delete("/v1/me", ann.auth());
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->status, 200) << gone->body;
  EXPECT_EQ(nlohmann::json::parse(gone->body), (nlohmann::json{{"deleted", true}}));
  // The token stops working together with the account, so the second delete below is also answered
  // 401 and not with another success.
  EXPECT_EQ(ann.http.Get("/v1/leaderboards/Score_LeaderBoard", ann.auth())->status, 401);
  EXPECT_EQ(ann.http.Delete("/v1/me", ann.auth())->status, 401);
  EXPECT_EQ(bo.Board(), std::vector<std::string>{bo.userId});
  EXPECT_EQ(Admin({"entries", ann.userId}).first, 1);  // no such player any more
  // The path exists but does not take POST. Bo's account has to come through this unharmed, as the
  // steps below use it.
  EXPECT_EQ(bo.http.Post("/v1/me", bo.auth(), "", "application/json")->status, 405);

  // A banned player who deletes their account and logs in again from that device is still banned.
  ASSERT_EQ(Admin({"ban", bo.userId}).first, 0);
  ASSERT_EQ(bo.http.Delete("/v1/me", bo.auth())->status, 200);
  Player again(server_->port(), "device-000000000002", "Bo");
  // The constructor is silent about a failed login, so this makes sure that the 403 below answers
  // a logged-in player.
  ASSERT_FALSE(again.token.empty());
  // The account is a new one with another id, so the ban cannot hang on the user id alone.
  EXPECT_NE(again.userId, bo.userId);
  EXPECT_EQ(again.Post(10, "Bo").first, 403);
}

// The last argument names each instance after its store, so a failure reads as sqlite or postgres
// and not as an index.
INSTANTIATE_TEST_SUITE_P(Stores, AccountOperationsTest, testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

TEST(AdminCommandTest, BadCommandLinesExitTwoAndAMissingDatabaseOne) {
  testing_support::TempDir dir;
  const std::string db = (dir / "none.db").string();
  // In order: no command, an unknown one, a missing id, one id too many, an id where export takes
  // none, and two stores at once. The last line is well formed and fails only because its database
  // does not exist, hence 1 and not 2.
  const std::vector<std::pair<std::vector<std::string>, int>> cases = {
      {{}, 2},
      {{"frobnicate", "u1", "--db", db}, 2},
      {{"ban", "--db", db}, 2},
      {{"ban", "u1", "u2", "--db", db}, 2},
      {{"export", "u1", "--db", db}, 2},
      {{"ban", "u1", "--db", db, "--postgres", "host=/nowhere"}, 2},
      {{"ban", "u1", "--db", db}, 1},
  };
  for (const auto& [args, expected] : cases) {
    std::vector<std::string> argv = {LANECUTTER_SERVER_BINARY, "admin"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string output;
    EXPECT_EQ(testing_support::RunToEnd(argv, &output, 10), expected) << output;
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the output begins with the program's name.
    EXPECT_EQ(output.rfind("lanecutter-server admin: ", 0), 0u) << output;
  }
  // SQLite creates a missing file when it opens one in its default mode, so a mistyped path could
  // otherwise leave an empty database behind.
  EXPECT_FALSE(std::filesystem::exists(db));  // an admin command never makes a database
}

}  // namespace
