#include "engine/io/preference_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/io/sqlite_prefs.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    // An array rather than a pointer to a literal, because mkdtemp writes the chosen name over the
    // X's.
    char tmpl[] = "/tmp/lanecutter-prefs-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    // One test takes write permission from the folder, and its files could not be removed without
    // it. The error codes keep the destructor from throwing.
    fs::permissions(path, fs::perms::owner_all, ec);
    fs::remove_all(path, ec);
  }
};

TEST(PreferenceStoreTest, TypedValuesWithDefaults) {
  engine::PreferenceStore prefs;
  // Without a backend the store lives in memory alone.
  EXPECT_FALSE(prefs.HasKey("CoinTotal"));
  EXPECT_EQ(prefs.GetInt("CoinTotal", 7), 7);
  prefs.SetInt("CoinTotal", 120);
  prefs.SetFloat("volume", 0.25f);
  prefs.SetString("Time", "2026-12-23 08:00:00");
  EXPECT_EQ(prefs.GetInt("CoinTotal"), 120);
  EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.25f);
  EXPECT_EQ(prefs.GetString("Time"), "2026-12-23 08:00:00");
  // A key read as another type gives the default.
  EXPECT_EQ(prefs.GetInt("Time", -1), -1);
  // A number is not turned into text: asking for the wrong type gives the default, not "120".
  EXPECT_EQ(prefs.GetString("CoinTotal", "none"), "none");
  prefs.DeleteKey("CoinTotal");
  EXPECT_FALSE(prefs.HasKey("CoinTotal"));
  prefs.DeleteAll();
  EXPECT_EQ(prefs.Count(), 0u);
}

TEST(PreferenceStoreTest, ValuesSurviveReopeningTheFile) {
  TempDir dir;
  {
    engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir.path);
    prefs.SetInt("CoinTotal", 42);
    prefs.SetFloat("f", -1.5f);
    // Quotes and SQL inside a value have to come back unchanged, which would fail if the value
    // were pasted into a statement.
    prefs.SetString("s", "it's \"quoted\"; DROP TABLE prefs;");
    prefs.SetInt("gone", 1);
    prefs.DeleteKey("gone");
  }
  engine::PreferenceStore again = engine::SqlitePrefs::Open(dir.path);
  EXPECT_EQ(again.GetInt("CoinTotal"), 42);
  EXPECT_FLOAT_EQ(again.GetFloat("f"), -1.5f);
  EXPECT_EQ(again.GetString("s"), "it's \"quoted\"; DROP TABLE prefs;");
  EXPECT_FALSE(again.HasKey("gone"));
  again.DeleteAll();
  // Opens the file a second time while the first store is still open, so the deletion must have
  // been written at once.
  EXPECT_EQ(engine::SqlitePrefs::Open(dir.path).Count(), 0u);
}

TEST(PreferenceStoreTest, AfterChangeRunsOncePerWrittenChangeWithTheFileUpToDate) {
  TempDir dir;
  std::vector<int> seen;  // the coins in the file each time the hook runs
  engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir.path, [&] {
    // Reads through a second store, so it sees just what the file holds. -1 stands for a key that
    // is not there, as after DeleteKey and DeleteAll.
    seen.push_back(engine::SqlitePrefs::Open(dir.path).GetInt("CoinTotal", -1));
  });
  EXPECT_TRUE(seen.empty());  // opening is no change
  prefs.SetInt("CoinTotal", 42);
  prefs.SetInt("CoinTotal", 43);
  prefs.DeleteKey("CoinTotal");
  prefs.SetInt("CoinTotal", 7);
  prefs.DeleteAll();
  {
    // The transaction lasts as long as this named object and is written when the block ends, so
    // the hook sees 9 and never 8.
    const auto together = prefs.BeginTransaction();  // one change, written once
    prefs.SetInt("CoinTotal", 8);
    prefs.SetInt("CoinTotal", 9);
  }
  EXPECT_EQ(seen, (std::vector<int>{42, 43, -1, 7, -1, 9}));
}

TEST(PreferenceStoreTest, DamagedFileIsMovedAsideAndPlayStartsFresh) {
  TempDir dir;
  const fs::path file = dir.path / engine::SqlitePrefs::kFileName;
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the store opens it.
  std::ofstream(file) << "this is not a database, just some damaged bytes............................";
  engine::Log::Capture capture;
  engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir.path);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "cannot be used"), 1u);
  EXPECT_EQ(prefs.Count(), 0u);
  prefs.SetInt("CoinTotal", 5);
  EXPECT_EQ(engine::SqlitePrefs::Open(dir.path).GetInt("CoinTotal"), 5);

  int asideFiles = 0;
  for (const auto& entry : fs::directory_iterator(dir.path))
    if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) ++asideFiles;
  EXPECT_EQ(asideFiles, 1);
}

// A backend whose disk is full: every write fails.
class FullDisk : public engine::PrefsBackend {
 public:
  int attempts = 0;
  // Loading works although writing does not, so the test can tell loaded values from changed ones.
  std::map<std::string, engine::PrefValue, std::less<>> LoadAll() override { return {{"CoinTotal", 1}}; }
  bool Apply(const std::vector<engine::PrefChange>&, std::string& error) override { return Fail(error); }
  std::string Describe() const override { return "'full-disk'"; }

 private:
  bool Fail(std::string& error) {
    ++attempts;
    error = "database or disk is full";
    return false;
  }
};

// A backend that keeps every batch it is handed.
class Recorder : public engine::PrefsBackend {
 public:
  // One inner list for each call of Apply, in order.
  std::vector<std::vector<engine::PrefChange>> batches;
  std::map<std::string, engine::PrefValue, std::less<>> LoadAll() override { return {}; }
  bool Apply(const std::vector<engine::PrefChange>& changes, std::string&) override {
    batches.push_back(changes);
    return true;
  }
  std::string Describe() const override { return "'recorder'"; }
};

// Changes made while transactions are open reach the backend as one batch
// when the outermost ends; reads see them at once; outside one, each change
// is a batch of its own.
TEST(PreferenceStoreTest, ATransactionHandsItsChangesOverAsOneBatch) {
  auto backend = std::make_unique<Recorder>();
  // Taken before the pointer is moved away; the store owns the backend from then on, and the
  // reference is good as long as the store lives.
  Recorder& recorder = *backend;
  engine::PreferenceStore prefs(std::move(backend));
  prefs.SetInt("CoinTotal", 8010);
  {
    const auto purchase = prefs.BeginTransaction();
    prefs.SetInt("CoinTotal", 7710);
    {
      const auto inner = prefs.BeginTransaction();
      prefs.SetInt("character1", 1);
    }
    // The inner transaction has ended, yet the only batch is the one from before the outer began.
    EXPECT_EQ(recorder.batches.size(), 1u);
    EXPECT_EQ(prefs.GetInt("character1"), 1);
    prefs.DeleteKey("Time");  // not there: no change
    // Goes into the batch as a single entry with an empty key. The changes before it stay in the
    // list, so the order in which they are applied matters.
    prefs.DeleteAll();
    prefs.SetString("Time", "now");
  }
  {
    // A transaction without changes hands over nothing, which keeps the count below at two.
    const auto nothing = prefs.BeginTransaction();
  }
  ASSERT_EQ(recorder.batches.size(), 2u);
  std::vector<std::string> second;
  for (const engine::PrefChange& c : recorder.batches[1]) second.push_back(c.key);
  EXPECT_EQ(second, (std::vector<std::string>{"CoinTotal", "character1", "", "Time"}));
  EXPECT_EQ(recorder.batches[1][2].kind, engine::PrefChange::Kind::EraseAll);
}

TEST(PreferenceStoreTest, UnwritableStoreLogsOnceAndKeepsValuesInMemory) {
  engine::Log::Capture capture;
  auto backend = std::make_unique<FullDisk>();
  FullDisk& disk = *backend;
  engine::PreferenceStore prefs(std::move(backend));
  EXPECT_EQ(prefs.GetInt("CoinTotal"), 1);
  prefs.SetInt("CoinTotal", 2);
  prefs.SetInt("BestScore", 3);
  prefs.DeleteKey("CoinTotal");
  // Three writes failed, but only the first failure is logged.
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "cannot be written"), 1u);
  EXPECT_EQ(disk.attempts, 3);  // every change is still tried, in case space comes back
  EXPECT_EQ(prefs.GetInt("BestScore"), 3);
  EXPECT_FALSE(prefs.HasKey("CoinTotal"));
}

TEST(PreferenceStoreTest, ReadOnlyDatabaseFileKeepsValuesInMemory) {
  // File permissions do not bind root, so the write would succeed and there would be nothing to
  // test.
  if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  TempDir dir;
  { engine::SqlitePrefs::Open(dir.path).SetInt("CoinTotal", 1); }
  ASSERT_EQ(chmod((dir.path / engine::SqlitePrefs::kFileName).c_str(), 0444), 0);
  // With the folder read-only too, nothing can be created beside the database, such as SQLite's
  // journal.
  ASSERT_EQ(chmod(dir.path.c_str(), 0555), 0);
  engine::Log::Capture capture;
  engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir.path);
  prefs.SetInt("CoinTotal", 2);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "cannot be written"), 1u);
  EXPECT_EQ(prefs.GetInt("CoinTotal"), 2);
}

TEST(PreferenceStoreTest, MissingDirectoryThatCannotBeMadeFallsBackToMemory) {
  TempDir dir;
  // A regular file cannot have a folder inside it, so creating "sub" fails for every user, root
  // included.
  std::ofstream(dir.path / "plainfile") << "x";
  engine::Log::Capture capture;
  engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir.path / "plainfile" / "sub");
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "kept in memory"), 1u);
  prefs.SetInt("a", 1);
  EXPECT_EQ(prefs.GetInt("a"), 1);
}

}  // namespace

namespace {

/// A database file made by other hands: `sql` runs on a new file in `dir`.
void MakeFile(const fs::path& dir, const std::string& sql) {
  sqlite3* db = nullptr;
  // ASSERT_EQ returns from this function only; the calling test goes on.
  ASSERT_EQ(sqlite3_open((dir / engine::SqlitePrefs::kFileName).c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

/// The stored row of `key` as text ("type|value"), read past the store.
std::string RawRow(const fs::path& dir, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open((dir / engine::SqlitePrefs::kFileName).c_str(), &db);
  sqlite3_stmt* select = nullptr;
  // quote() keeps the kind of value visible: the text 12 reads '12' in quotes, the number reads
  // 12.
  sqlite3_prepare_v2(db, "SELECT type || '|' || quote(value) FROM prefs WHERE key = ?1", -1, &select, nullptr);
  sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  // Copied into a string here because SQLite's text is gone once the statement is finalized.
  // Without a matching row the result is empty.
  std::string row = sqlite3_step(select) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(select, 0)) : "";
  sqlite3_finalize(select);
  sqlite3_close(db);
  return row;
}

// The value column has no declared type, so SQLite stores what it is given without converting it.
constexpr const char* kGameTable = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";

}  // namespace

// Values that do not fit the type asked for are never turned into another
// value: the key is logged once, the default is used, and the stored row is
// only replaced when the game sets a value of its own.
TEST(PreferenceStoreTest, UnreadableValuesKeepTheirRowsUntilTheGameChangesThem) {
  // Type 0 marks a whole number, 1 a fraction and 2 a text. The first two rows lie one step
  // outside the int range, -2147483648 to 2147483647. The second column is what the log line has
  // to contain.
  const struct {
    const char* row;  // type, value
    const char* held;
  } cases[] = {
      {"0, 2147483648", "outside 32 bits"},
      {"0, -2147483649", "outside 32 bits"},
      {"0, 3.5", "not a whole number"},
      {"0, 'many'", "not a whole number"},
      {"1, 12", "a number with a fraction"},
      {"2, '12'", "a text"},
      {"7, 12", "unknown type 7"},
      {"'int', 12", "no type"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    MakeFile(dir.path, std::string(kGameTable) + "INSERT INTO prefs VALUES ('CoinTotal', " + c.row + ");");
    const std::string before = RawRow(dir.path, "CoinTotal");
    // Starts before the store opens, so the line is counted whether it is written on loading or on
    // reading.
    engine::Log::Capture capture;
    engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir.path);
    EXPECT_EQ(prefs.GetInt("CoinTotal", 0), 0) << c.row;
    // A second read must not log again; the counts below cover both reads.
    EXPECT_EQ(prefs.GetInt("CoinTotal", 0), 0) << c.row;
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "\"CoinTotal\""), 1u) << c.row;
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, c.held), 1u) << c.row;
    prefs.SetInt("CoinTotal", 0);  // the default written back: nothing changes
    // Compared as raw text, so a row such as "0|2147483648" has to survive as it was, both type
    // and value.
    EXPECT_EQ(RawRow(dir.path, "CoinTotal"), before) << c.row;
    prefs.SetInt("CoinTotal", 40);
    EXPECT_EQ(RawRow(dir.path, "CoinTotal"), "0|40") << c.row;
    EXPECT_EQ(prefs.GetInt("CoinTotal"), 40) << c.row;
  }
}

TEST(PreferenceStoreTest, AValueOutsideTheAskedRangeIsUnreadable) {
  engine::PreferenceStore prefs;
  prefs.SetInt("CoinTotal", -5);
  engine::Log::Capture capture;
  // -5 lies below the lower limit, so the reader gets the last argument, 0, and the value is not
  // clamped.
  EXPECT_EQ(prefs.GetIntWithin("CoinTotal", 0, 100, 0), 0);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "from 0 to 100"), 1u);
  EXPECT_EQ(prefs.GetInt("CoinTotal"), -5);  // unchanged for a reader without limits
}

// Rows without a key (a table made without NOT NULL lets them in) are
// skipped with one line; the rest load.
TEST(PreferenceStoreTest, RowsWithoutAKeyAreSkipped) {
  TempDir dir;
  // Without NOT NULL, SQLite accepts NULL in a text primary key and treats each as distinct, so
  // both rows go in.
  MakeFile(dir.path,
           "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, value);"
           "INSERT INTO prefs VALUES (NULL, 0, 1), (NULL, 2, 'x'), ('CoinTotal', 0, 7);");
  engine::Log::Capture capture;
  engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir.path);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "2 entries without a key"), 1u);
  // The only line is the one about the keys, so the file was not reported as foreign and moved
  // aside.
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(prefs.GetInt("CoinTotal"), 7);
  prefs.SetInt("CoinTotal", 8);
  EXPECT_FALSE(prefs.writeFailed());
}

// A file laid out by someone else is moved aside like a damaged one, and
// progress is saved in a fresh file from then on.
TEST(PreferenceStoreTest, AForeignLayoutIsMovedAsideAndPlayStartsFresh) {
  // In order: other column names, a key that is not unique, a view in place of the table, a
  // trigger that blocks updates, and an extra table beside a correct one.
  const char* layouts[] = {
      "CREATE TABLE prefs (k TEXT PRIMARY KEY, v);",
      "CREATE TABLE prefs (key TEXT, type INTEGER, value);",
      "CREATE TABLE data (key TEXT); CREATE VIEW prefs AS SELECT key, 0 AS type, 1 AS value FROM data;",
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
      "CREATE TRIGGER keep BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'kept'); END;",
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value); CREATE TABLE other (x);",
  };
  for (const char* layout : layouts) {
    TempDir dir;
    MakeFile(dir.path, layout);
    engine::Log::Capture capture;
    {
      engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir.path);
      EXPECT_EQ(capture.Count(engine::LogLevel::Error, "moved to"), 1u) << layout;
      prefs.SetInt("CoinTotal", 9);
      // The first call inserts the row and the second updates it. The trigger in the fourth layout
      // stops updates only, so one call would not reveal it.
      prefs.SetInt("CoinTotal", 10);
      EXPECT_FALSE(prefs.writeFailed()) << layout;
    }
    EXPECT_EQ(engine::SqlitePrefs::Open(dir.path).GetInt("CoinTotal"), 10) << layout;
  }
}

// Damaged files found within the same second each keep their own copy.
TEST(PreferenceStoreTest, AsideCopiesNeverReplaceEachOther) {
  TempDir dir;
  const fs::path file = dir.path / engine::SqlitePrefs::kFileName;
  engine::Log::Capture capture;
  std::set<std::string> contents;
  for (int i = 0; i < 3; ++i) {
    // The number makes each file's bytes different, so a copy replaced by a later one would leave
    // fewer than three entries in the set.
    const std::string bytes = "damaged bytes number " + std::to_string(i) + std::string(100, '.');
    // Overwrites the fresh database of the round before, so each round begins with a damaged file.
    std::ofstream(file, std::ios::trunc) << bytes;
    std::ofstream(file.string() + "-journal", std::ios::trunc) << "a stale journal";
    engine::SqlitePrefs::Open(dir.path).SetInt("CoinTotal", i);
  }
  for (const auto& entry : fs::directory_iterator(dir.path)) {
    const std::string name = entry.path().filename().string();
    // Copies of the journal share the prefix and are left out, as only the database copies are
    // counted.
    if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-journal") == std::string::npos) {
      std::ifstream in(entry.path());
      contents.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    }
  }
  EXPECT_EQ(contents.size(), 3u);
  // The last round wrote 2 to its fresh file, and the stale journal beside the damaged one did not
  // disturb that.
  EXPECT_EQ(engine::SqlitePrefs::Open(dir.path).GetInt("CoinTotal"), 2);
}
