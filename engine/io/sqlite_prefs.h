// The desktop preference backend: one SQLite database file with one table of
// typed entries; every change is its own transaction.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/io/preference_store.h"

struct sqlite3;

namespace engine {

class SqlitePrefs : public PrefsBackend {
 public:
  /// Opens (or creates) the database in `directory`. A damaged or unreadable
  /// file is renamed aside with a timestamp and a fresh one is made; when no
  /// file can be used at all the store runs in memory. Each of these logs one
  /// error line. `afterChange`, when given, runs after every change that was
  /// written (the browser copies the file to its own storage then).
  static PreferenceStore Open(const std::filesystem::path& directory, std::function<void()> afterChange = {});

  ~SqlitePrefs() override;
  std::map<std::string, PrefValue, std::less<>> LoadAll() override;
  bool Write(const std::string& key, const PrefValue& value, std::string& error) override;
  bool Erase(const std::string& key, std::string& error) override;
  bool EraseAll(std::string& error) override;
  std::string Describe() const override { return std::string("'").append(path_.string()).append("'"); }

  static constexpr const char* kFileName = "prefs.db";

 private:
  SqlitePrefs(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}
  /// Opens and checks the file; null with `error` set when it is not usable.
  static std::unique_ptr<SqlitePrefs> TryOpen(const std::filesystem::path& file, std::string& error, bool& damaged);
  bool Exec(const char* sql, std::string& error);
  bool Changed(bool written);

  sqlite3* db_;
  std::filesystem::path path_;
  std::function<void()> afterChange_;
};

}  // namespace engine
