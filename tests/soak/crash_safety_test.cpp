// Crash safety: the game, as a child process playing bot games on one data
// directory, is killed with SIGKILL at random frames, right after a game
// over (when the bank has just been written) and at random moments from
// outside; after each kill the store must pass SQLite's integrity check, must
// not have been moved aside as damaged, and its bank must never be lower than
// after the kill before.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/sqlite_prefs.h"
#include "tests/support/temp_dir.h"

namespace {

/// Runs the soak binary with `args`; when `killAfter` is set it is killed
/// from outside after that long. Returns the wait status.
int RunChild(const std::vector<std::string>& args, std::optional<std::chrono::milliseconds> killAfter) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv{const_cast<char*>(LANECUTTER_SOAK_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (killAfter) {
    std::this_thread::sleep_for(*killAfter);
    kill(pid, SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

struct StoreCheck {
  std::string integrity;
  std::optional<int> bank;
};

StoreCheck CheckStore(const std::filesystem::path& dir) {
  StoreCheck out;
  sqlite3* db = nullptr;
  const std::string file = (dir / engine::SqlitePrefs::kFileName).string();
  // Opened for writing, as the game's next start opens it: a run killed
  // mid-write leaves a journal that only a writer may roll back, and a
  // reader alone could not even look at the file.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    out.integrity = std::string("cannot open: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return out;
  }
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
  out.integrity = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                                                : std::string("no answer: ") + sqlite3_errmsg(db);
  sqlite3_finalize(s);
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'CoinTotal'", -1, &s, nullptr);
  if (s && sqlite3_step(s) == SQLITE_ROW) out.bank = sqlite3_column_int(s, 0);
  sqlite3_finalize(s);
  sqlite3_close(db);
  return out;
}

TEST(CrashSafetyTest, KilledRunsLeaveASoundStoreAndNeverLoseBankedCoins) {
  testing_support::TempDir dir;
  std::mt19937 random(20261224);
  int bank = 0;
  for (int round = 0; round < 12; ++round) {
    // Killed from outside, the run must still be playing then however fast the simulation is.
    const bool killedFromOutside = round % 3 == 2;
    std::vector<std::string> args{"--data-dir", dir.path().string(), "--seed", std::to_string(round + 1),
                                  "--games", killedFromOutside ? "1000000" : "3"};
    std::optional<std::chrono::milliseconds> killAfter;
    switch (round % 3) {
      case 0: args.insert(args.end(), {"--kill-at-frame", std::to_string(1 + random() % 15000)}); break;
      case 1: args.insert(args.end(), {"--kill-after-games", "1"}); break;
      default: killAfter = std::chrono::milliseconds(50 + random() % 700); break;
    }
    SCOPED_TRACE("round " + std::to_string(round));
    const int status = RunChild(args, killAfter);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    const StoreCheck store = CheckStore(dir.path());
    EXPECT_EQ(store.integrity, "ok");
    if (round % 3 == 1) {
      EXPECT_TRUE(store.bank.has_value());  // a game over has banked its coins
    }
    if (store.bank) {
      EXPECT_GE(*store.bank, bank);
      bank = *store.bank;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
  }
  EXPECT_GT(bank, 0);
}

}  // namespace
