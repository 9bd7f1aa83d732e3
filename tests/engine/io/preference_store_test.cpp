#include "engine/io/preference_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/sqlite_prefs.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    char tmpl[] = "/tmp/lanecutter-prefs-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, ec);
    fs::remove_all(path, ec);
  }
};

TEST(PreferenceStoreTest, TypedValuesWithDefaults) {
  engine::PreferenceStore prefs;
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
  EXPECT_EQ(engine::SqlitePrefs::Open(dir.path).Count(), 0u);
}

TEST(PreferenceStoreTest, AfterChangeRunsOncePerWrittenChangeWithTheFileUpToDate) {
  TempDir dir;
  std::vector<int> seen;  // the coins in the file each time the hook runs
  engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir.path, [&] {
    seen.push_back(engine::SqlitePrefs::Open(dir.path).GetInt("CoinTotal", -1));
  });
  EXPECT_TRUE(seen.empty());  // opening is no change
  prefs.SetInt("CoinTotal", 42);
  prefs.SetInt("CoinTotal", 43);
  prefs.DeleteKey("CoinTotal");
  prefs.SetInt("CoinTotal", 7);
  prefs.DeleteAll();
  EXPECT_EQ(seen, (std::vector<int>{42, 43, -1, 7, -1}));
}

TEST(PreferenceStoreTest, DamagedFileIsMovedAsideAndPlayStartsFresh) {
  TempDir dir;
  const fs::path file = dir.path / engine::SqlitePrefs::kFileName;
  std::ofstream(file) << "this is not a database, just some damaged bytes............................";
  engine::Log::Capture capture;
  engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir.path);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "damaged"), 1u);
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
  std::map<std::string, engine::PrefValue, std::less<>> LoadAll() override { return {{"CoinTotal", 1}}; }
  bool Write(const std::string&, const engine::PrefValue&, std::string& error) override { return Fail(error); }
  bool Erase(const std::string&, std::string& error) override { return Fail(error); }
  bool EraseAll(std::string& error) override { return Fail(error); }
  std::string Describe() const override { return "'full-disk'"; }

 private:
  bool Fail(std::string& error) {
    ++attempts;
    error = "database or disk is full";
    return false;
  }
};

TEST(PreferenceStoreTest, UnwritableStoreLogsOnceAndKeepsValuesInMemory) {
  engine::Log::Capture capture;
  auto backend = std::make_unique<FullDisk>();
  FullDisk& disk = *backend;
  engine::PreferenceStore prefs(std::move(backend));
  EXPECT_EQ(prefs.GetInt("CoinTotal"), 1);
  prefs.SetInt("CoinTotal", 2);
  prefs.SetInt("BestScore", 3);
  prefs.DeleteKey("CoinTotal");
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "cannot be written"), 1u);
  EXPECT_EQ(disk.attempts, 3);  // every change is still tried, in case space comes back
  EXPECT_EQ(prefs.GetInt("BestScore"), 3);
  EXPECT_FALSE(prefs.HasKey("CoinTotal"));
}

TEST(PreferenceStoreTest, ReadOnlyDatabaseFileKeepsValuesInMemory) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  TempDir dir;
  { engine::SqlitePrefs::Open(dir.path).SetInt("CoinTotal", 1); }
  ASSERT_EQ(chmod((dir.path / engine::SqlitePrefs::kFileName).c_str(), 0444), 0);
  ASSERT_EQ(chmod(dir.path.c_str(), 0555), 0);
  engine::Log::Capture capture;
  engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir.path);
  prefs.SetInt("CoinTotal", 2);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "cannot be written"), 1u);
  EXPECT_EQ(prefs.GetInt("CoinTotal"), 2);
}

TEST(PreferenceStoreTest, MissingDirectoryThatCannotBeMadeFallsBackToMemory) {
  TempDir dir;
  std::ofstream(dir.path / "plainfile") << "x";
  engine::Log::Capture capture;
  engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir.path / "plainfile" / "sub");
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "kept in memory"), 1u);
  prefs.SetInt("a", 1);
  EXPECT_EQ(prefs.GetInt("a"), 1);
}

}  // namespace
