// The verify threads under ThreadSanitizer (scripts/build.sh --tsan, run by
// scripts/test --tsan): eight threads start together, each records a bot
// game and verifies it, as eight verified posts arriving at once do. What the
// game's scenes share between threads (the packed resources' root, settled
// on first use, the content version, the log, the fonts) is reached from all
// of them at the same time; a data race fails the run.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "replay_format/replay.h"
#include "server/verify/game_replay_verifier.h"
#include "tests/support/recorded_game.h"

namespace {

TEST(VerifyThreadsTsanTest, EightThreadsRecordingAndVerifyingAtOnceShareNothingUnguarded) {
  constexpr int kThreads = 8;
  server::GameReplayVerifier verifier([](const std::string&) {});
  std::vector<backend::VerifyVerdict> verdicts(kThreads);
  std::atomic<int> waiting{kThreads};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      // Together from the first use of anything shared.
      --waiting;
      while (waiting > 0) std::this_thread::yield();
      const Replay game = testing_support::RecordBotGame(1 + i % 3);
      verdicts[i] = verifier.Verify(EncodeReplay(game), game.score, testing_support::BotOwner());
    });
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < kThreads; ++i) EXPECT_TRUE(verdicts[i].verified) << i << ": " << verdicts[i].reason;
}

}  // namespace
