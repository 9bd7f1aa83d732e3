// The desktop store's checks before it trusts a file: damage SQLite's quick
// check does not see is found, a damaged file and its journal are moved
// aside exactly as they were, and files from before the checksum keep
// their entries.
#include "engine/io/sqlite_prefs_soundness.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "engine/core/log.h"
#include "engine/io/sqlite_prefs.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

/// Runs `sql` on the database file `file`, past the store.
void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

/// The names of `files`, for messages: their bytes are too long to print.
std::string Names(const std::map<std::string, std::string>& files) {
  std::string names;
  for (const auto& [name, bytes] : files) names += name + " (" + std::to_string(bytes.size()) + " bytes) ";
  return names;
}

/// The files of `dir` by name, with their bytes.
std::map<std::string, std::string> Files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().filename().string()] = Bytes(entry.path());
  return files;
}

/// A store the game wrote: a bank and a best score, in that order.
void GameWrites(const fs::path& dir) {
  engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir);
  prefs.SetInt("CoinTotal", 8010);
  prefs.SetInt("BestScore", 5580);
}

/// The copies moved aside in `dir`, each under the name it had.
std::map<std::string, std::string> Asides(const fs::path& dir) {
  std::map<std::string, std::string> asides;
  for (const auto& [name, bytes] : Files(dir))
    if (name.rfind("prefs.db.damaged-", 0) == 0)
      asides[name.find("-journal") != std::string::npos ? "prefs.db-journal" : "prefs.db"] = bytes;
  return asides;
}

/// Swaps the rowids two keys have in the table's index: the index of a file
/// where the same keys went in the other way round takes its place.
void SwapIndexRowids(const fs::path& dir) {
  const fs::path file = dir / engine::SqlitePrefs::kFileName;
  testing_support::TempDir other;
  {
    engine::PreferenceStore prefs = engine::SqlitePrefs::Open(other.path());
    prefs.SetInt("BestScore", 5580);
    prefs.SetInt("CoinTotal", 8010);
  }
  std::string bytes = Bytes(file);
  const std::string swapped = Bytes(other.path() / engine::SqlitePrefs::kFileName);
  const size_t pageSize = 4096, indexPage = 3;  // page 2 is the table, 3 its key index
  ASSERT_GE(bytes.size(), pageSize * indexPage);
  ASSERT_EQ(swapped.size(), bytes.size());
  bytes.replace(pageSize * (indexPage - 1), pageSize, swapped, pageSize * (indexPage - 1), pageSize);
  Put(file, bytes);
}

TEST(SqlitePrefsSoundnessTest, DamageTheQuickCheckMissesIsMovedAsideAsItWas) {
  const struct {
    const char* name;
    std::function<void(const fs::path&)> damage;
  } cases[] = {
      {"a renamed key", [](const fs::path& dir) {
         Sql(dir / engine::SqlitePrefs::kFileName, "UPDATE prefs SET key = 'CoinTotaX' WHERE key = 'CoinTotal'");
       }},
      {"a changed value", [](const fs::path& dir) {
         Sql(dir / engine::SqlitePrefs::kFileName, "UPDATE prefs SET value = 999999 WHERE key = 'CoinTotal'");
       }},
      {"a removed entry", [](const fs::path& dir) {
         Sql(dir / engine::SqlitePrefs::kFileName, "DELETE FROM prefs WHERE key = 'BestScore'");
       }},
      {"swapped index rowids", SwapIndexRowids},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    GameWrites(dir.path());
    c.damage(dir.path());
    const std::string damaged = Bytes(dir / engine::SqlitePrefs::kFileName);
    engine::Log::Capture capture;
    {
      engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir.path());
      EXPECT_EQ(capture.Count(engine::LogLevel::Error, "moved to"), 1u);
      EXPECT_EQ(capture.Lines().size(), 1u);
      EXPECT_EQ(prefs.Count(), 0u);
      prefs.SetInt("CoinTotal", 12);  // the fresh file takes the next game's coins
    }
    EXPECT_EQ(engine::SqlitePrefs::Open(dir.path()).GetInt("CoinTotal"), 12);
    const std::map<std::string, std::string> before{{"prefs.db", damaged}};
    EXPECT_TRUE(Asides(dir.path()) == before) << Names(Asides(dir.path())) << "for " << Names(before);
  }
}

/// Leaves in `dir` the database and journal of a transaction on `from` that
/// was under way, as a crash leaves them: pages already written over in the
/// database, their old contents in a hot journal.
void CrashMidTransaction(const fs::path& from, const fs::path& dir) {
  const fs::path file = from / engine::SqlitePrefs::kFileName;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // A tiny cache spills the changed pages into the file before the commit.
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA cache_size = 1; BEGIN; UPDATE prefs SET value = 1 WHERE key = 'CoinTotal';"
                         "INSERT INTO prefs VALUES ('filler', 2, hex(randomblob(20000)));",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  fs::copy_file(file, dir / engine::SqlitePrefs::kFileName);
  fs::copy_file(file.string() + "-journal", (dir / engine::SqlitePrefs::kFileName).string() + "-journal");
  sqlite3_close(db);
}

TEST(SqlitePrefsSoundnessTest, AJournalIsRolledBackOnlyIntoASoundFileAndMovedAsideWithADamagedOne) {
  testing_support::TempDir sound, damaged, at, broken;
  GameWrites(sound.path());
  CrashMidTransaction(sound.path(), at.path());
  ASSERT_EQ(Files(at.path()).size(), 2u);
  {
    // A sound file's interrupted change is undone: the bank is the one before it.
    engine::Log::Capture capture;
    EXPECT_EQ(engine::SqlitePrefs::Open(at.path()).GetInt("CoinTotal"), 8010);
    EXPECT_EQ(capture.Lines().size(), 0u);
    EXPECT_EQ(Files(at.path()).size(), 1u);
  }
  GameWrites(damaged.path());
  Sql(damaged / engine::SqlitePrefs::kFileName, "UPDATE prefs SET key = 'CoinTotaX' WHERE key = 'CoinTotal'");
  CrashMidTransaction(damaged.path(), broken.path());
  const std::map<std::string, std::string> before = Files(broken.path());
  engine::Log::Capture capture;
  EXPECT_EQ(engine::SqlitePrefs::Open(broken.path()).Count(), 0u);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "moved to"), 1u);
  EXPECT_TRUE(Asides(broken.path()) == before) << Names(Asides(broken.path())) << "for " << Names(before);
}

TEST(SqlitePrefsSoundnessTest, AForeignFileAndItsJournalAreMovedAsideUntouched) {
  testing_support::TempDir dir;
  const fs::path file = dir / engine::SqlitePrefs::kFileName;
  Sql(file, "CREATE TABLE data (key TEXT, value); INSERT INTO data VALUES ('CoinTotal', 7)");
  Put(file.string() + "-journal", "a stale journal");
  const std::map<std::string, std::string> before = Files(dir.path());
  engine::Log::Capture capture;
  engine::SqlitePrefs::Open(dir.path()).SetInt("CoinTotal", 1);
  EXPECT_TRUE(Asides(dir.path()) == before) << Names(Asides(dir.path())) << "for " << Names(before);
}

// An install from before the checksum keeps its coins, and from its first
// opening on, the file carries the checksum.
TEST(SqlitePrefsSoundnessTest, AFileFromBeforeTheChecksumIsReadAndStamped) {
  testing_support::TempDir dir;
  const fs::path file = dir / engine::SqlitePrefs::kFileName;
  Sql(file,
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
      "INSERT INTO prefs VALUES ('CoinTotal', 0, 8010), ('FBSCORE', 0, 5580)");
  engine::Log::Capture capture;
  EXPECT_EQ(engine::SqlitePrefs::Open(dir.path()).GetInt("CoinTotal"), 8010);
  EXPECT_EQ(engine::SqlitePrefs::Open(dir.path()).GetInt("FBSCORE"), 5580);
  EXPECT_EQ(capture.Lines().size(), 0u);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(engine::InspectPrefsFile(db).verdict, engine::PrefsFileState::Verdict::Sound);
  sqlite3_close(db);
}

}  // namespace
