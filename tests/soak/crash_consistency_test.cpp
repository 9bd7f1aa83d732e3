// Crash consistency: a session that earns coins, sets a best score with its
// replay, gets a reward and buys every item is killed at each disk sync of
// the preference store in turn, each time from the same start. After every
// kill the game must open the store as it was left (nothing moved aside), and
// what it holds must be a state the session went through whole: the bank plus
// the prices of what is owned never falls below what an earlier kill point
// kept (a debit kept without its item, or an item kept before its debit that
// a later point then takes back, shows as a fall), and the best score is the
// score of the replay kept with it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/io/sqlite_prefs.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Ledger {
  long long value = -1, bank = -1, best = -1, replay = -1;
};

/// The ledger the game reads from `dir`; `ok` false when it printed none.
Ledger ReadLedger(const fs::path& dir, bool& ok) {
  const testing_support::ProgramResult run = testing_support::RunCommand(
      std::string(LANECUTTER_SOAK_BINARY) + " --data-dir '" + dir.string() + "' --ledger 1");
  Ledger ledger;
  const size_t line = run.output.find("ledger ");
  ok = run.exitCode == 0 && line != std::string::npos &&
       std::sscanf(run.output.c_str() + line, "ledger value=%lld bank=%lld best=%lld replay=%lld", &ledger.value,
                   &ledger.bank, &ledger.best, &ledger.replay) == 4;
  return ledger;
}

/// A data directory whose store holds `coins` and nothing else, as an install
/// from before the store's checksum left it: the session's first change is
/// the checksum's.
void SeedStore(const fs::path& dir, int coins) {
  fs::create_directories(dir);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / engine::SqlitePrefs::kFileName).c_str(), &db), SQLITE_OK);
  const std::string sql =
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
      "INSERT INTO prefs VALUES ('CoinTotal', 0, " + std::to_string(coins) + ")";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

TEST(CrashConsistencyTest, AKillAtAnyDiskSyncKeepsEveryChangeWholeOrNotAtAll) {
  testing_support::TempDir root;
  const fs::path start = root / "start", dir = root / "data";
  SeedStore(start, 6000);  // enough to buy everything after the first game
  const std::string session = std::string(LANECUTTER_SOAK_BINARY) + " --data-dir '" + dir.string() +
                              "' --seed 3 --games 2 --buy-all 1 --kill-at-sync ";
  long long highest = 0;
  int killPoints = 0;
  for (int sync = 1; sync <= 2000; ++sync) {
    SCOPED_TRACE("killed at disk sync " + std::to_string(sync));
    fs::remove_all(dir);
    fs::copy(start, dir);
    // Not the shell's last command, so that the shell waits and its note of the kill goes nowhere.
    const int exit =
        testing_support::RunCommand(session + std::to_string(sync) + " >/dev/null 2>&1; exit $?").exitCode;
    ASSERT_TRUE(exit == 137 || exit == 0) << "exit " << exit;
    bool ok = false;
    const Ledger ledger = ReadLedger(dir, ok);
    ASSERT_TRUE(ok);
    for (const auto& entry : fs::directory_iterator(dir))
      EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    EXPECT_GE(ledger.value, highest);
    highest = std::max(highest, ledger.value);
    EXPECT_EQ(ledger.replay, ledger.best);
    if (exit == 0) break;  // the session ran to its end: every sync point was tried
    ++killPoints;
    if (HasFailure()) break;
  }
  EXPECT_GT(killPoints, 40);  // the session's changes were all reached
  EXPECT_GT(highest, 6000);
}

}  // namespace
