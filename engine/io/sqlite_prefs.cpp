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
#include "engine/io/sqlite_prefs_soundness.h"
#include "engine/io/sqlite_statement.h"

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

/// Renames `from` to `to` unless `to` exists; false with errno EEXIST when it does.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE  // Linux; other C libraries (the web page's) go by links alone
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A file system without no-replace renames: a hard link never replaces either.
  if (link(from.c_str(), to.c_str()) != 0) return false;
  return unlink(from.c_str()) == 0;
}

/// The files SQLite may keep beside a database, which belong with it.
constexpr const char* kSideFiles[] = {"-journal", "-wal"};

/// Moves an unusable database file, and the journal beside it (which must not
/// be replayed into the fresh file), to a new name: "<file>.damaged-<time>",
/// with "-2", "-3" ... when that name is taken. An existing copy is never replaced.
std::error_code MoveAside(const std::filesystem::path& file, std::filesystem::path& aside) {
  const std::string base = file.string() + ".damaged-" + Timestamp();
  for (int n = 1; n <= 1000; ++n) {
    aside = n == 1 ? base : base + "-" + std::to_string(n);
    if (RenameNoReplace(file, aside)) {
      for (const char* side : kSideFiles) {
        const std::filesystem::path beside = file.string() + side;
        std::error_code ec;
        if (std::filesystem::exists(beside, ec) && !RenameNoReplace(beside, aside.string() + side))
          std::filesystem::remove(beside, ec);
      }
      return {};
    }
    if (errno != EEXIST) return {errno, std::system_category()};
  }
  return std::make_error_code(std::errc::file_exists);
}

/// Binds an entry's type and value as parameters 2 and 3.
void BindValue(sqlite3_stmt* s, const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(s, 2, kInt);
    sqlite3_bind_int(s, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(s, 2, kFloat);
    sqlite3_bind_double(s, 3, *f);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_int(s, 2, kText);
    sqlite3_bind_text(s, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
}

/// Opens `file` for reading and writing; null with `error` set when SQLite cannot.
sqlite3* OpenDatabase(const std::filesystem::path& file, std::string& error) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    return db;
  }
  error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  sqlite3_close(db);
  return nullptr;
}

/// Inspects a copy of `file` and of its journal, so that rolling the journal
/// back (which SQLite does on first reading) changes nothing of the
/// originals before they are known to be sound. A copy that cannot be made
/// tells nothing: the file is then inspected where it is, as ever.
PrefsFileState InspectCopy(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  const fs::path copy = file.string() + ".checking";
  std::error_code ec;
  PrefsFileState state;
  if (fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec) &&
      fs::copy_file(file.string() + "-journal", copy.string() + "-journal", fs::copy_options::overwrite_existing,
                    ec)) {
    std::string error;
    if (sqlite3* db = OpenDatabase(copy, error)) {
      state = InspectPrefsFile(db);
      sqlite3_close(db);
    }
  }
  for (const char* made : {"", "-journal", "-wal", "-shm"}) fs::remove(copy.string() + made, ec);
  return state;
}

}  // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::TryOpen(const std::filesystem::path& file, std::string& error,
                                                  bool& damaged) {
  damaged = false;
  PrefsFileState state;
  if (std::string problem = PrefsHeaderProblem(file); !problem.empty())
    state = {PrefsFileState::Verdict::Damaged, false, problem};
  else if (std::error_code ec; std::filesystem::exists(file.string() + "-journal", ec))
    state = InspectCopy(file);
  if (state.verdict != PrefsFileState::Verdict::Damaged) {
    sqlite3* db = OpenDatabase(file, error);
    if (!db) return nullptr;
    auto prefs = std::unique_ptr<SqlitePrefs>(new SqlitePrefs(db, file));
    std::string ignored;
    prefs->Exec("PRAGMA synchronous=FULL", ignored);
    state = InspectPrefsFile(db);
    if (state.verdict == PrefsFileState::Verdict::Sound) return prefs;
    if (state.verdict == PrefsFileState::Verdict::Unstamped) {
      // A new file gets its table, an older one its checksum; one that
      // cannot be written (read-only) is still read, and writes report it.
      prefs->Commit({}, !state.hasTable, ignored);
      return prefs;
    }
  }
  damaged = state.verdict == PrefsFileState::Verdict::Damaged;
  error = state.problem;
  return nullptr;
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

std::map<std::string, PrefValue, std::less<>> SqlitePrefs::LoadAll() {
  std::map<std::string, PrefValue, std::less<>> out;
  SqliteStatement select(db_, "SELECT key, type, value FROM prefs");
  if (!select) return out;
  size_t keyless = 0;
  while (sqlite3_step(select.get()) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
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

bool SqlitePrefs::Apply(const std::vector<PrefChange>& changes, std::string& error) {
  return Changed(Commit(changes, false, error));
}

bool SqlitePrefs::Commit(const std::vector<PrefChange>& changes, bool createTable, std::string& error) {
  if (!Exec("BEGIN IMMEDIATE", error)) return false;
  bool written = !createTable || Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                                      error);
  for (auto change = changes.begin(); written && change != changes.end(); ++change) written = Run(*change, error);
  if (written) {
    // The checksum of the rows as this transaction leaves them, written with them.
    const std::optional<uint32_t> sum = PrefsRowsChecksum(db_);
    if (!sum) error = sqlite3_errmsg(db_);
    written = sum && Exec(("PRAGMA application_id = " + std::to_string(kPrefsChecksumStamp) +
                           "; PRAGMA user_version = " + std::to_string(static_cast<int32_t>(*sum)))
                              .c_str(),
                          error);
  }
  if (written && Exec("COMMIT", error)) return true;
  std::string ignored;
  Exec("ROLLBACK", ignored);
  return false;
}

bool SqlitePrefs::Run(const PrefChange& change, std::string& error) {
  if (change.kind == PrefChange::Kind::EraseAll) return Exec("DELETE FROM prefs", error);
  const bool erase = change.kind == PrefChange::Kind::Erase;
  SqliteStatement statement(db_, erase ? "DELETE FROM prefs WHERE key = ?1"
                                       : "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                                         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  if (!statement) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  sqlite3_stmt* s = statement.get();
  sqlite3_bind_text(s, 1, change.key.c_str(), static_cast<int>(change.key.size()), SQLITE_TRANSIENT);
  if (!erase) BindValue(s, change.value);
  if (sqlite3_step(s) == SQLITE_DONE) return true;
  error = sqlite3_errmsg(db_);
  return false;
}

// Returns its argument so that callers can report and return in one expression; a failed write
// does not run the callback.
bool SqlitePrefs::Changed(bool written) {
  if (written && afterChange_) afterChange_();
  return written;
}

}  // namespace engine
