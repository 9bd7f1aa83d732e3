// "Delete my online data" in the settings, played by the real program on
// the embedded backend: after DELETE the backend's file keeps nothing of the player and
// the player is logged out; CANCEL keeps everything.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

// Goes in front of a test's own commands, which start at frame 75. That leaves 50 frames after OK,
// 2.5 s of game time at 0.05 s each, for the login to complete.
constexpr const char* kLogIn =
    "10 click LoginButton\n"
    "15 type Ada\n"
    "20 click Avatar1\n"
    "25 click LoginOkButton\n";

// Calls with the same directory continue from one another: the script is overwritten, while the
// preferences and backend.db stay. The exit code is checked with EXPECT because ASSERT cannot be
// used in a function that returns a value.
nlohmann::json Play(const testing_support::TempDir& dir, const std::string& script) {
  std::ofstream(dir / "script.txt", std::ios::trunc) << script;
  const auto r = testing_support::RunLanecutter("--headless --dt 0.05 --frames 120 --data-dir " + dir.path().string() +
                                                " --script " + (dir / "script.txt").string() + " --report -");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return testing_support::ReportOf(r);
}

/// Rows of `table` in the embedded backend's file.
int Rows(const testing_support::TempDir& dir, const std::string& table) {
  sqlite3* db = nullptr;
  // Failures give -1, so a missing file or table cannot pass for an empty one. Opening read-only
  // also keeps SQLite from creating the file.
  if (sqlite3_open_v2((dir / "backend.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return -1;
  sqlite3_stmt* s = nullptr;
  int rows = -1;
  if (sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + table).c_str(), -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW)
    rows = sqlite3_column_int(s, 0);
  // Finalizing comes before closing, since sqlite3_close refuses while a statement is open. A null
  // statement, left by a failed prepare, is accepted.
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

TEST(DeleteOnlineDataRunTest, DeleteLeavesTheBackendNothingOfThePlayerAndLogsThemOut) {
  testing_support::TempDir dir;
  const auto cancelled = Play(dir, std::string(kLogIn) + "75 click SettingsButton\n"
                                                         "80 click DeleteOnlineDataButton\n"
                                                         "85 click DeleteOnlineDataCancelButton\n");
  EXPECT_EQ(cancelled["loggedIn"], true);
  EXPECT_EQ(cancelled["authenticated"], true);
  // These rows must exist now, or the zeros after the deletion would prove nothing.
  ASSERT_EQ(Rows(dir, "users"), 1);
  ASSERT_GE(Rows(dir, "sessions"), 1);

  // There is no login in this script: the run relies on the one kept from the cancelled run.
  const auto deleted = Play(dir, "75 click SettingsButton\n"
                                 "80 click DeleteOnlineDataButton\n"
                                 "85 click DeleteOnlineDataConfirmButton\n");
  EXPECT_EQ(deleted["loggedIn"], false);
  EXPECT_EQ(deleted["authenticated"], false);
  EXPECT_EQ(deleted["fbName"], "");
  for (const char* table : {"users", "sessions", "scores"}) EXPECT_EQ(Rows(dir, table), 0) << table;
}

}  // namespace
