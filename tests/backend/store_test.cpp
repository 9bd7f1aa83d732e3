// One suite for both stores: SQLite on a temporary file and PostgreSQL on a
// throwaway server (its own schema per test).
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "backend/sqlite_store.h"
#include "server/postgres/postgres_store.h"
#include "tests/support/temp_dir.h"
#include "tests/support/throwaway_postgres.h"

namespace {

using backend::LeaderboardRow;
using backend::Store;

const std::string kBoard = "Score_LeaderBoard";

// Runs each test against the store its parameter names. SetUp chooses how to open it and keeps
// that in open_, so a test can open a second store on the same data; store_ is the first one.
class StoreTest : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "postgres") {
      std::string why;
      auto* pg = testing_support::ThrowawayPostgres::Get(&why);
      // A skip in SetUp also keeps the test's body from running, so no test meets the store_ that
      // is still null here.
      if (!pg) GTEST_SKIP() << why;
      // The schema is made once, outside the lambda, and its address is captured by value. Made
      // inside, each call of open_ would get an empty schema of its own and a second store would
      // see nothing of the first.
      const std::string address = pg->FreshSchema();
      open_ = [address] { return std::make_unique<server::PostgresStore>(address, 4); };
    } else {
      // "sqlite_single": one connection, no log file, no thread (the
      // in-process backend's store).
      const auto file = dir_ / "backend.db";
      const int readers = GetParam() == "sqlite_single" ? 0 : 2;
      open_ = [file, readers] { return std::make_unique<backend::SqliteStore>(file, readers); };
    }
    store_ = open_();
  }

  // The user ids in rank order, best first, at most count of them.
  std::vector<std::string> Order(int count = 100) {
    std::vector<std::string> users;
    for (const LeaderboardRow& row : store_->Top(kBoard, count)) users.push_back(row.userId);
    return users;
  }

  // Declared before store_ and therefore destroyed after it, so the store is gone before the
  // directory of its file.
  testing_support::TempDir dir_;
  std::function<std::unique_ptr<Store>()> open_;
  std::unique_ptr<Store> store_;
};

TEST_P(StoreTest, ADeviceKeepsItsUserAndTakesTheLatestName) {
  // The id passed in is only a proposal for a device not seen before. A known device gets back the
  // id it already has, so callers must go on with the returned one.
  const std::string first = store_->UpsertDevice("device-aaaaaaaaaaaa", "Ann", "user-1");
  EXPECT_EQ(first, "user-1");
  EXPECT_EQ(store_->UpsertDevice("device-aaaaaaaaaaaa", "Annie", "user-2"), "user-1");
  EXPECT_EQ(store_->UpsertDevice("device-bbbbbbbbbbbb", "Bo", "user-3"), "user-3");
}

TEST_P(StoreTest, SessionsAreFoundByDigestUntilTheyExpire) {
  store_->AddSession("digest-old", {"user-1", 1000});
  store_->AddSession("digest-new", {"user-1", 5000});
  const auto found = store_->FindSession("digest-new");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->userId, "user-1");
  EXPECT_EQ(found->expiresAt, 5000);
  EXPECT_FALSE(store_->FindSession("digest-unknown"));

  // A session that expires at exactly the given time is dropped. FindSession itself does not judge
  // the time, as it returns sessions with such early expiries, so its caller has to compare
  // expiresAt.
  store_->DropExpiredSessions(1000);
  EXPECT_FALSE(store_->FindSession("digest-old"));
  EXPECT_TRUE(store_->FindSession("digest-new"));
}

TEST_P(StoreTest, TheBestScoreStaysWhileNameAndImageFollowTheLatestPost) {
  store_->SubmitScore(kBoard, "u1", 50, "Ann", "aW1n");
  store_->SubmitScore(kBoard, "u1", 30, "Annie", "b3RoZXI=");
  const auto rows = store_->Top(kBoard, 10);
  ASSERT_EQ(rows.size(), 1u);
  // The lower second post leaves the 50 in place but still replaces the name and the image, so a
  // post below the best must not be ignored as a whole.
  EXPECT_EQ(rows[0].score, 50);
  EXPECT_EQ(rows[0].name, "Annie");
  EXPECT_EQ(rows[0].image, "b3RoZXI=");
  EXPECT_TRUE(store_->Top("Other_Board", 10).empty());
}

TEST_P(StoreTest, TiesRankByWhoReachedTheScoreFirst) {
  store_->SubmitScore(kBoard, "a", 100, "A", "x");
  store_->SubmitScore(kBoard, "b", 100, "B", "x");
  store_->SubmitScore(kBoard, "c", 90, "C", "x");
  store_->SubmitScore(kBoard, "a", 100, "A", "x");  // the same score again keeps a's place
  EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b", "c"}));
  store_->SubmitScore(kBoard, "c", 100, "C", "x");  // reaches 100 last
  store_->SubmitScore(kBoard, "a", 40, "A", "x");   // a lower post changes nothing
  EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b", "c"}));
  // Leaving the tie for 101 puts b first. Behind it a still comes before c, because a reached 100
  // earlier.
  store_->SubmitScore(kBoard, "b", 101, "B", "x");
  EXPECT_EQ(Order(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(Order(2), (std::vector<std::string>{"b", "a"}));
}

TEST_P(StoreTest, AStandingIsTheRankTheBoardsSizeAndTheRowsAroundIt) {
  // u1..u20 scoring 200, 190, ... 10, and a tie: u21 reached 100 after u11 did.
  for (int i = 1; i <= 20; ++i) store_->SubmitScore(kBoard, "u" + std::to_string(i), 210 - 10 * i, "P", "aW1n");
  // u11 has 210 - 110 = 100 points, and u21 posts the same score later, so they rank 11 and 12.
  // Everyone from u12 on moves down one place: u12 with 90 points is 13th.
  store_->SubmitScore(kBoard, "u21", 100, "P", "aW1n");
  const auto users = [](const backend::Standing& s) {
    std::vector<std::string> ids;
    for (const LeaderboardRow& row : s.rows) ids.push_back(row.userId);
    return ids;
  };
  // What StandingOf should answer for a user and a count; firstRank is the rank of the first of
  // the rows.
  struct Case {
    std::string user;
    int count;
    int64_t rank, firstRank;
    std::vector<std::string> rows;
  };
  // The window has the user in the middle where it can: u12 is 13th, so five rows start at 13 - 2
  // = 11. At either end it slides instead of shrinking. For u2 it starts at rank 1, and for u20,
  // who is last of 21, four rows start at 18.
  for (const Case& c : std::vector<Case>{
           {"u12", 5, 13, 11, {"u11", "u21", "u12", "u13", "u14"}},  // two above, two below
           {"u21", 1, 12, 12, {"u21"}},                              // after u11 in the tie
           {"u2", 5, 2, 1, {"u1", "u2", "u3", "u4", "u5"}},          // near the top: more below
           {"u20", 4, 21, 18, {"u17", "u18", "u19", "u20"}},         // the last: all above
           {"u1", 1, 1, 1, {"u1"}},
       }) {
    SCOPED_TRACE(c.user + " count " + std::to_string(c.count));
    const backend::Standing s = store_->StandingOf(kBoard, c.user, c.count);
    EXPECT_EQ(s.rank, c.rank);
    EXPECT_EQ(s.total, 21);
    EXPECT_EQ(s.firstRank, c.firstRank);
    EXPECT_EQ(users(s), c.rows);
  }
  // The third of the five rows is u12's own, with 210 - 120 = 90 points.
  EXPECT_EQ(store_->StandingOf(kBoard, "u12", 5).rows[2].score, 90);
  // Nobody's entry: the board's size only; another board is empty.
  const backend::Standing stranger = store_->StandingOf(kBoard, "nobody", 5);
  // Ranks start at 1, so 0 is free to mean that the user has no entry.
  EXPECT_EQ(stranger.rank, 0);
  EXPECT_EQ(stranger.total, 21);
  EXPECT_TRUE(stranger.rows.empty());
  EXPECT_EQ(store_->StandingOf("Other", "u1", 5).total, 0);
}

TEST_P(StoreTest, PostsFromManyThreadsAllLand) {
  constexpr int kThreads = 8, kEach = 40;
  std::vector<std::thread> threads;
  // Each thread needs its own copy of t, since the loop changes it. The other captures may be
  // references because the threads are joined before the test ends.
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        // Every post has its own number from 0 to 319, used for both the user and the score, so
        // there are no ties and no post hides another.
        const int n = t * kEach + i;
        std::string user = "u";
        user += std::to_string(n);
        store_->SubmitScore(kBoard, user, n, "N", "x");
      }
    });
  for (auto& t : threads) t.join();
  const auto rows = store_->Top(kBoard, kThreads * kEach);
  ASSERT_EQ(rows.size(), size_t(kThreads * kEach));
  // With 320 rows the scores run from 319 down to 0. A lost post would show in the size, and a
  // wrong order here.
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].score, int64_t(rows.size() - 1 - i));
}

TEST_P(StoreTest, ASecondStoreOnTheSameDatabaseSeesEverything) {
  const std::string user = store_->UpsertDevice("device-aaaaaaaaaaaa", "Ann", "user-1");
  store_->AddSession("digest", {user, 5000});
  store_->SubmitScore(kBoard, user, 77, "Ann", "x");
  const auto second = open_();
  // The proposal "user-9" is not taken, which shows that the second store found the device the
  // first one had stored.
  EXPECT_EQ(second->UpsertDevice("device-aaaaaaaaaaaa", "Ann", "user-9"), user);
  EXPECT_TRUE(second->FindSession("digest"));
  const auto rows = second->Top(kBoard, 10);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 77);
}

TEST_P(StoreTest, DeletingAUserTakesEverythingOfTheirsAndNothingOfAnyoneElse) {
  // Both users get the same set: a device, a session, and a score and a replay on each of two
  // boards. Whatever is deleted for one therefore has a counterpart that must survive.
  for (const char* u : {"ann", "bo"}) {
    store_->UpsertDevice(std::string("device-") + u + "-0000000000", u, u);
    store_->AddSession(std::string("digest-") + u, {u, 5000});
    for (const char* board : {"Score_LeaderBoard", "Other"}) {
      store_->SubmitScore(board, u, 10, u, "x");
      store_->PutReplay(board, {u, 10, u, "x", "bytes", backend::Verification::Pending, ""});
    }
  }
  // The replay's bytes are passed along to name the exact replay being decided. Only one of ann's
  // two changes state, which lets the checks below tell them apart.
  store_->SetReplayState("Other", "ann", "bytes", backend::Verification::Failed, "too short");
  const auto entries = store_->EntriesOf("ann");
  ASSERT_EQ(entries.size(), 4u);
  // The order is the score on Other, the score on Score_LeaderBoard, then the replays on the same
  // two boards. The failed replay on Other is thus the third entry and the pending one the fourth.
  EXPECT_EQ(entries[0].board, "Other");  // scores first, then replays, by board
  EXPECT_FALSE(entries[1].replay);
  EXPECT_TRUE(entries[2].replay);
  EXPECT_EQ(entries[2].state, backend::Verification::Failed);
  EXPECT_EQ(entries[3].state, backend::Verification::Pending);

  EXPECT_TRUE(store_->DeleteUser("ann"));
  // The result tells whether there was anyone to delete, so a second call answers false.
  EXPECT_FALSE(store_->DeleteUser("ann"));
  EXPECT_TRUE(store_->EntriesOf("ann").empty());
  EXPECT_FALSE(store_->FindSession("digest-ann"));
  EXPECT_FALSE(store_->DeviceOf("ann"));
  // Three replays were pending before, one of ann's and two of bo's, so two remain.
  EXPECT_EQ(store_->PendingReplays(10).size(), 2u);  // bo's
  EXPECT_EQ(store_->EntriesOf("bo").size(), 4u);
  EXPECT_TRUE(store_->FindSession("digest-bo"));
  EXPECT_EQ(Order(), std::vector<std::string>{"bo"});
}

TEST_P(StoreTest, ABanFollowsTheDeviceToItsNextAccountUntilLifted) {
  store_->UpsertDevice("device-aaaaaaaaaaaa", "Ann", "ann");
  // A ban needs a known user; for anyone else the call changes nothing and answers false.
  EXPECT_FALSE(store_->SetBanned("nobody", true));
  EXPECT_FALSE(store_->IsBanned("ann"));
  EXPECT_TRUE(store_->SetBanned("ann", true));
  EXPECT_TRUE(store_->SetBanned("ann", true));  // twice is once
  EXPECT_TRUE(store_->IsBanned("ann"));
  // Deleting the account must leave the ban on its device. Otherwise a banned player could delete
  // the account, log in again and be free of it.
  store_->DeleteUser("ann");
  EXPECT_EQ(store_->UpsertDevice("device-aaaaaaaaaaaa", "Ann", "ann-2"), "ann-2");
  EXPECT_TRUE(store_->IsBanned("ann-2"));
  EXPECT_TRUE(store_->SetBanned("ann-2", false));
  EXPECT_FALSE(store_->IsBanned("ann-2"));
  EXPECT_FALSE(store_->IsBanned("ann"));
  // ann-2 never posted a score, so there is none to remove.
  EXPECT_FALSE(store_->RemoveScore(kBoard, "ann-2"));
}

// The parameter becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores. A new store's name has to keep to these.
INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, testing::Values("sqlite", "sqlite_single", "postgres"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(SqliteStoreTest, AFileItCannotUseIsRefusedWithAReason) {
  testing_support::TempDir dir;
  { backend::SqliteStore made(dir / "b.db"); }
  sqlite3* db = nullptr;
  // The store made above is closed by its block before this connection opens the file to change
  // the version.
  ASSERT_EQ(sqlite3_open((dir / "b.db").c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "PRAGMA user_version=9", nullptr, nullptr, nullptr);  // as a newer server would leave it
  sqlite3_close(db);
  EXPECT_THROW(backend::SqliteStore(dir / "b.db"), backend::StoreError);

  // A plain file stands where the path needs a directory, so the database can be neither opened
  // nor created. This must surface as a StoreError too.
  std::ofstream(dir / "plain-file") << "x";
  EXPECT_THROW(backend::SqliteStore(dir / "plain-file" / "b.db"), backend::StoreError);
}

}  // namespace
