// The desktop preference backend: one SQLite database file with one table of
// typed entries; every Apply is one transaction, which also keeps the rows'
// checksum (see sqlite_prefs_soundness.h) up to date.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/io/preference_store.h"

struct sqlite3;

namespace engine {

class SqlitePrefs : public PrefsBackend {
 public:
  /// Opens (or creates) the database in `directory`. A file is checked (its
  /// integrity, layout and checksum) before anything is written to it. A
  /// damaged file is renamed aside with a timestamp, together with its
  /// journal, both exactly as they were, and a fresh one is made; when no
  /// file can be used at all the store runs in memory. Each of these logs one
  /// error line. `afterChange`, when given, runs after every change that was
  /// written (the browser copies the file to its own storage then).
  static PreferenceStore Open(const std::filesystem::path& directory, std::function<void()> afterChange = {});

  ~SqlitePrefs() override;
  std::map<std::string, PrefValue, std::less<>> LoadAll() override;
  bool Apply(const std::vector<PrefChange>& changes, std::string& error) override;
  std::string Describe() const override { return std::string("'").append(path_.string()).append("'"); }

  static constexpr const char* kFileName = "prefs.db";

 private:
  SqlitePrefs(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}
  /// Opens and checks the file; null with `error` set when it is not usable.
  static std::unique_ptr<SqlitePrefs> TryOpen(const std::filesystem::path& file, std::string& error, bool& damaged);
  bool Exec(const char* sql, std::string& error);
  /// Writes `changes` and the new checksum in one transaction, making the
  /// table first when `createTable`.
  bool Commit(const std::vector<PrefChange>& changes, bool createTable, std::string& error);
  bool Run(const PrefChange& change, std::string& error);
  bool Changed(bool written);

  sqlite3* db_;
  std::filesystem::path path_;
  std::function<void()> afterChange_;
};

}  // namespace engine
