#include "engine/io/sqlite_prefs.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

enum EntryType { kInt = 0, kFloat = 1, kText = 2 };

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

/// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::TryOpen(const std::filesystem::path& file, std::string& error,
                                                  bool& damaged) {
  damaged = false;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  auto prefs = std::unique_ptr<SqlitePrefs>(new SqlitePrefs(db, file));
  // Reading the schema is what reveals a file that is not a database.
  std::string checkError;
  const bool readable = prefs->Exec("PRAGMA synchronous=FULL", checkError) &&
                        prefs->Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                                    "type INTEGER NOT NULL, value)", checkError);
  if (!readable) {
    const int code = sqlite3_errcode(db) & 0xff;
    if (code == SQLITE_READONLY) return prefs;  // readable but not writable: writes will report it
    damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR;
    error = checkError;
    return nullptr;
  }
  Statement check(db, "PRAGMA quick_check");
  if (!check || sqlite3_step(check.get()) != SQLITE_ROW ||
      std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0))) != "ok") {
    damaged = true;
    error = "integrity check failed";
    return nullptr;
  }
  return prefs;
}

PreferenceStore SqlitePrefs::Open(const std::filesystem::path& directory, std::function<void()> afterChange) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) {
    Log::Error("Cannot create the data directory '" + directory.string() + "' (" + ec.message() +
               "); preferences are kept in memory for this run");
    return PreferenceStore();
  }
  const std::filesystem::path file = directory / kFileName;
  std::string error;
  bool damaged = false;
  auto backend = TryOpen(file, error, damaged);
  if (!backend && damaged) {
    const std::filesystem::path aside = file.string() + ".damaged-" + Timestamp();
    std::filesystem::rename(file, aside, ec);
    if (ec) {
      Log::Error("The preference file '" + file.string() + "' is damaged (" + error + ") and cannot be moved aside (" +
                 ec.message() + "); preferences are kept in memory for this run");
      return PreferenceStore();
    }
    Log::Error("The preference file '" + file.string() + "' is damaged (" + error + "); it was moved to '" +
               aside.string() + "' and play starts fresh");
    backend = TryOpen(file, error, damaged);
  }
  if (!backend) {
    Log::Error("Cannot open the preference file '" + file.string() + "' (" + error +
               "); preferences are kept in memory for this run");
    return PreferenceStore();
  }
  backend->afterChange_ = std::move(afterChange);
  return PreferenceStore(std::move(backend));
}

SqlitePrefs::~SqlitePrefs() { sqlite3_close(db_); }

bool SqlitePrefs::Exec(const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db_);
  sqlite3_free(message);
  return false;
}

std::map<std::string, PrefValue, std::less<>> SqlitePrefs::LoadAll() {
  std::map<std::string, PrefValue, std::less<>> out;
  Statement select(db_, "SELECT key, type, value FROM prefs");
  if (!select) return out;
  while (sqlite3_step(select.get()) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0)));
    switch (sqlite3_column_int(select.get(), 1)) {
      case kInt: out[key] = sqlite3_column_int(select.get(), 2); break;
      case kFloat: out[key] = static_cast<float>(sqlite3_column_double(select.get(), 2)); break;
      default: {
        const unsigned char* text = sqlite3_column_text(select.get(), 2);
        out[key] = std::string(text ? reinterpret_cast<const char*>(text) : "");
      }
    }
  }
  return out;
}

bool SqlitePrefs::Write(const std::string& key, const PrefValue& value, std::string& error) {
  Statement upsert(db_, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  if (!upsert) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  sqlite3_bind_text(upsert.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert.get(), 2, kInt);
    sqlite3_bind_int(upsert.get(), 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(upsert.get(), 2, kFloat);
    sqlite3_bind_double(upsert.get(), 3, *f);
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_int(upsert.get(), 2, kText);
    sqlite3_bind_text(upsert.get(), 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  if (sqlite3_step(upsert.get()) == SQLITE_DONE) return Changed(true);
  error = sqlite3_errmsg(db_);
  return false;
}

bool SqlitePrefs::Erase(const std::string& key, std::string& error) {
  Statement erase(db_, "DELETE FROM prefs WHERE key = ?1");
  if (!erase) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  sqlite3_bind_text(erase.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(erase.get()) == SQLITE_DONE) return Changed(true);
  error = sqlite3_errmsg(db_);
  return false;
}

bool SqlitePrefs::EraseAll(std::string& error) { return Changed(Exec("DELETE FROM prefs", error)); }

bool SqlitePrefs::Changed(bool written) {
  if (written && afterChange_) afterChange_();
  return written;
}

}  // namespace engine
