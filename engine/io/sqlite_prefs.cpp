/*
 * Keeps preferences in one SQLite table and never lets a bad file stop the game. Open tries the
 * file through TryOpen, which opens it, creates the table if needed, then checks integrity and
 * layout. A file found damaged is renamed by MoveAside and opening is tried once more; any other
 * failure leaves the file where it is and the store in memory. After that LoadAll turns rows into
 * typed values through ReadValue, while successful writes and erasures pass through Changed, which
 * runs the callback.
 */
#include "engine/io/sqlite_prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

// These numbers are stored in the file's type column, so changing one would make existing entries
// unreadable or read as another type.
enum EntryType { kInt = 0, kFloat = 1, kText = 2 };

// Local time to the second, 15 characters long. Two calls within one second give the same text,
// which is why MoveAside also numbers its names.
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
  // A failed prepare leaves stmt_ null, so callers test the statement before they step it;
  // finalising null does nothing.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

/// The entry of one row: its value when it matches its type column, else
/// what makes it unreadable.
PrefValue ReadValue(sqlite3_stmt* row) {
  // Columns are counted as in LoadAll's SELECT: 0 key, 1 type, 2 value. The stored type is read
  // first because SQLite leaves it undefined once a value has been converted.
  const int stored = sqlite3_column_type(row, 2);
  if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return UnreadablePref{"no type"};
  switch (const sqlite3_int64 type = sqlite3_column_int64(row, 1)) {
    case kInt: {
      if (stored != SQLITE_INTEGER) return UnreadablePref{"a value that is not a whole number"};
      const sqlite3_int64 v = sqlite3_column_int64(row, 2);
      // SQLite integers have 64 bits. 2147483648, one above INT_MAX, is reported here instead of
      // wrapping to a negative int.
      if (v < INT_MIN || v > INT_MAX) return UnreadablePref{"the whole number " + std::to_string(v) + ", outside 32 bits"};
      return static_cast<int>(v);
    }
    case kFloat: {
      // A whole number is accepted too, so a stored 3 reads as 3.0.
      if (stored != SQLITE_INTEGER && stored != SQLITE_FLOAT) return UnreadablePref{"a value that is not a number"};
      const float v = static_cast<float>(sqlite3_column_double(row, 2));
      // A double such as 1e39 is finite in the file but becomes infinity as a float.
      if (!std::isfinite(v)) return UnreadablePref{"a number too large for its type"};
      return v;
    }
    case kText: {
      if (stored != SQLITE_TEXT) return UnreadablePref{"a value that is not a text"};
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
      // The byte count, not the terminator, sets the length, so a text with a zero byte inside
      // comes back whole.
      return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 2)));
    }
    default:
      return UnreadablePref{"the unknown type " + std::to_string(type)};
  }
}

/// Why the file cannot serve as the store (the game needs one table `prefs`
/// with the columns key, type and value, keyed by key, and nothing else that
/// could change what a write does), or empty when it can.
std::string LayoutProblem(sqlite3* db) {
  {
    Statement objects(db, "SELECT type, name FROM sqlite_master");
    if (!objects) return sqlite3_errmsg(db);
    while (sqlite3_step(objects.get()) == SQLITE_ROW) {
      const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 0));
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 1));
      const std::string object = std::string(type ? type : "?") + " '" + (name ? name : "?") + "'";
      // The index is the one SQLite makes by itself for a text primary key. Everything else is
      // refused, including triggers and views.
      if (object != "table 'prefs'" && object != "index 'sqlite_autoindex_prefs_1'")
        return "it holds the " + object + ", which the game did not make";
    }
  }
  Statement columns(db, "PRAGMA table_info(prefs)");
  if (!columns) return sqlite3_errmsg(db);
  std::string layout;
  while (sqlite3_step(columns.get()) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1));
    // Column 1 of table_info is the name and column 5 is nonzero for a primary key part. The
    // expected table gives "key (key);type;value;", so a missing, extra or reordered column
    // changes the string. Declared types are not compared.
    layout += std::string(name ? name : "") + (sqlite3_column_int(columns.get(), 5) ? " (key)" : "") + ";";
  }
  if (layout != "key (key);type;value;") return "its table 'prefs' has other columns (" + layout + ")";
  return {};
}

/// Renames `from` to `to` unless `to` exists; false with errno EEXIST when it does.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only these two errors mean that the flag or the call is unsupported. Others, EEXIST among
  // them, go to the caller with errno intact.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without no-replace renames: a hard link never replaces either.
  if (link(from.c_str(), to.c_str()) != 0) return false;
  // Between link and unlink the file has both names, so its content is reachable at every moment.
  return unlink(from.c_str()) == 0;
}

/// Moves an unusable database file, and the journal beside it (which must not
/// be replayed into the fresh file), to a new name: "<file>.damaged-<time>",
/// with "-2", "-3" ... when that name is taken. An existing copy is never replaced.
std::error_code MoveAside(const std::filesystem::path& file, std::filesystem::path& aside) {
  // The time is taken once, so all attempts share one base: the first is the base itself, the
  // second adds "-2".
  const std::string base = file.string() + ".damaged-" + Timestamp();
  for (int n = 1; n <= 1000; ++n) {
    aside = n == 1 ? base : base + "-" + std::to_string(n);
    if (RenameNoReplace(file, aside)) {
      const std::filesystem::path journal = file.string() + "-journal";
      std::error_code ec;
      // The database has already moved. Its journal takes the matching name so that the pair stays
      // together, and is deleted if it cannot be renamed.
      if (std::filesystem::exists(journal, ec) && !RenameNoReplace(journal, aside.string() + "-journal"))
        std::filesystem::remove(journal, ec);
      return {};
    }
    // Only a taken name is worth another number; a missing permission, for example, would fail the
    // same way 1000 times.
    if (errno != EEXIST) return {errno, std::system_category()};
  }
  return std::make_error_code(std::errc::file_exists);
}

}  // namespace

// Sets `damaged` only for faults of the file's content, which tells Open whether moving it aside
// can help.
std::unique_ptr<SqlitePrefs> SqlitePrefs::TryOpen(const std::filesystem::path& file, std::string& error,
                                                  bool& damaged) {
  damaged = false;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually supplies a handle even when opening fails; it carries the message and must
    // still be closed. Without one, the text comes from the code alone.
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return nullptr;
  }
  // Waits up to two seconds for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db, 2000);
  // From here the object owns the handle, so each early return closes the database before Open
  // renames the file.
  auto prefs = std::unique_ptr<SqlitePrefs>(new SqlitePrefs(db, file));
  // Reading the schema is what reveals a file that is not a database.
  std::string checkError;
  // The chain stops at the first failure, so the error code read below belongs to the statement
  // that failed.
  const bool readable = prefs->Exec("PRAGMA synchronous=FULL", checkError) &&
                        prefs->Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                                    "type INTEGER NOT NULL, value)", checkError);
  if (!readable) {
    // The low byte is the primary code: the extended code 1032 & 0xff gives 8, SQLITE_READONLY.
    const int code = sqlite3_errcode(db) & 0xff;
    if (code == SQLITE_READONLY) return prefs;  // readable but not writable: writes will report it
    // A locked file or a disk error is not damage, so such a file keeps its name and its entries.
    damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR;
    error = checkError;
    return nullptr;
  }
  // A sound database answers with the single row "ok"; otherwise the rows describe problems. Being
  // declared after `prefs`, this statement is finalised before the connection closes.
  Statement check(db, "PRAGMA quick_check");
  if (!check || sqlite3_step(check.get()) != SQLITE_ROW ||
      std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0))) != "ok") {
    damaged = true;
    error = "integrity check failed";
    return nullptr;
  }
  if (std::string problem = LayoutProblem(db); !problem.empty()) {
    damaged = true;
    error = problem;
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
    std::filesystem::path aside;
    if (const std::error_code moved = MoveAside(file, aside)) {
      Log::Error("The preference file '" + file.string() + "' cannot be used (" + error + ") nor moved aside (" +
                 moved.message() + "); preferences are kept in memory for this run");
      return PreferenceStore();
    }
    Log::Error("The preference file '" + file.string() + "' cannot be used (" + error + "); it was moved to '" +
               aside.string() + "' and play starts fresh");
    // The name is free now, so this creates a new database. There is no third attempt.
    backend = TryOpen(file, error, damaged);
  }
  if (!backend) {
    Log::Error("Cannot open the preference file '" + file.string() + "' (" + error +
               "); preferences are kept in memory for this run");
    return PreferenceStore();
  }
  // Set after the checks, so the callback is in place before the store can write.
  backend->afterChange_ = std::move(afterChange);
  return PreferenceStore(std::move(backend));
}

// SQLite refuses to close a connection with open statements; the methods here keep theirs local,
// so none is left.
SqlitePrefs::~SqlitePrefs() { sqlite3_close(db_); }

bool SqlitePrefs::Exec(const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  // SQLite allocates the message and the caller must free it. It can be null, and freeing null is
  // harmless.
  error = message ? message : sqlite3_errmsg(db_);
  sqlite3_free(message);
  return false;
}

// Entries that ReadValue rejects stay in the map as UnreadablePref, so their keys are not lost. A
// query that cannot be prepared gives an empty map.
std::map<std::string, PrefValue, std::less<>> SqlitePrefs::LoadAll() {
  std::map<std::string, PrefValue, std::less<>> out;
  Statement select(db_, "SELECT key, type, value FROM prefs");
  if (!select) return out;
  size_t keyless = 0;
  while (sqlite3_step(select.get()) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    // The layout check compares names and not constraints, so a table made elsewhere may hold null
    // keys.
    if (!key || sqlite3_column_type(select.get(), 0) == SQLITE_NULL) {
      ++keyless;
      continue;
    }
    out[std::string(key, static_cast<size_t>(sqlite3_column_bytes(select.get(), 0)))] = ReadValue(select.get());
  }
  if (keyless)
    Log::Error("The preference file " + Describe() + " has " + std::to_string(keyless) +
               " entries without a key; they are skipped");
  return out;
}

// Inserts the entry or replaces both its type and value, so a key can change from int to text. The
// value must be an int, float or string: std::get throws for an UnreadablePref.
bool SqlitePrefs::Write(const std::string& key, const PrefValue& value, std::string& error) {
  Statement upsert(db_, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  if (!upsert) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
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
  // With no transaction open, the change is committed once the step reports done, so the callback
  // finds it in the file.
  if (sqlite3_step(upsert.get()) == SQLITE_DONE) return Changed(true);
  error = sqlite3_errmsg(db_);
  return false;
}

// Erasing an absent key also succeeds and runs the callback.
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

// Removes the rows but keeps the table, so later writes need no setup.
bool SqlitePrefs::EraseAll(std::string& error) { return Changed(Exec("DELETE FROM prefs", error)); }

// Returns its argument so that callers can report and return in one expression; a failed write
// does not run the callback.
bool SqlitePrefs::Changed(bool written) {
  if (written && afterChange_) afterChange_();
  return written;
}

}  // namespace engine
