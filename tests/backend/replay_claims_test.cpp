// Claims on pending replays in the PostgreSQL store, with two stores on one
// database standing for two server processes: a claim holds for its lease
// and no longer, a newer post frees its user's replay, a decided replay is
// never claimed, and claimers racing over many replays take each once.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "server/postgres/postgres_store.h"
#include "tests/support/throwaway_postgres.h"

namespace {

using backend::ReplayEntry;
using backend::Verification;

const std::string kBoard = "Score_LeaderBoard";

ReplayEntry Pending(const std::string& user, const std::string& replay) {
  return {user, 100, "N", "x", replay, Verification::Pending, ""};
}

class ReplayClaimsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    auto* pg = testing_support::ThrowawayPostgres::Get(&why);
    if (!pg) GTEST_SKIP() << why;
    const std::string address = pg->FreshSchema();
    one_ = std::make_unique<server::PostgresStore>(address, 4);
    other_ = std::make_unique<server::PostgresStore>(address, 4);
  }
  std::unique_ptr<server::PostgresStore> one_, other_;
};

TEST_F(ReplayClaimsTest, AClaimHoldsForItsLeaseAndANewerPostFreesIt) {
  one_->PutReplay(kBoard, Pending("ann", "first game"));
  one_->PutReplay(kBoard, {"bo", 5, "B", "x", "decided", Verification::Verified, ""});

  const auto taken = other_->ClaimUnheldReplay(1);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->board, kBoard);
  EXPECT_EQ(taken->entry.userId, "ann");
  EXPECT_EQ(taken->entry.replay, "first game");
  // Held: neither the other process nor the poster's own queue takes it.
  EXPECT_FALSE(one_->ClaimUnheldReplay(1));
  EXPECT_FALSE(one_->ClaimReplay(kBoard, "ann", "first game", 1));

  // Once the lease has run out (its holder died), another process takes it.
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));
  EXPECT_TRUE(one_->ClaimReplay(kBoard, "ann", "first game", 30));
  EXPECT_FALSE(other_->ClaimUnheldReplay(30));

  // A newer post is new work, free at once; the old replay is no longer claimable.
  one_->PutReplay(kBoard, Pending("ann", "second game"));
  EXPECT_FALSE(other_->ClaimReplay(kBoard, "ann", "first game", 30));
  EXPECT_TRUE(other_->ClaimReplay(kBoard, "ann", "second game", 30));

  // Decided, it is never claimed again, lease or not.
  EXPECT_TRUE(other_->SetReplayState(kBoard, "ann", "second game", Verification::Failed, "no"));
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));
  EXPECT_FALSE(one_->ClaimReplay(kBoard, "ann", "second game", 30));
  EXPECT_FALSE(one_->ClaimUnheldReplay(30));
}

TEST_F(ReplayClaimsTest, ClaimersRacingOverManyReplaysTakeEachOnce) {
  constexpr int kReplays = 40;
  for (int i = 0; i < kReplays; ++i) one_->PutReplay(kBoard, Pending("user" + std::to_string(i), "game"));
  std::mutex mutex;
  std::multiset<std::string> claimed;
  std::vector<std::thread> claimers;
  for (int t = 0; t < 8; ++t)
    claimers.emplace_back([&, t] {
      server::PostgresStore& store = t % 2 ? *one_ : *other_;
      // Bounded, so that claims that do not hold end as a failure, not a hang.
      for (int i = 0; i < 2 * kReplays; ++i) {
        const auto taken = store.ClaimUnheldReplay(60);
        if (!taken) break;
        std::lock_guard<std::mutex> lock(mutex);
        claimed.insert(taken->entry.userId);
      }
    });
  for (std::thread& t : claimers) t.join();
  EXPECT_EQ(claimed.size(), size_t(kReplays));
  EXPECT_EQ(std::set<std::string>(claimed.begin(), claimed.end()).size(), size_t(kReplays));
}

}  // namespace
