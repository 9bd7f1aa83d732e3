#include "engine/io/sqlite_prefs_soundness.h"

#include <cstring>

#include "engine/io/sqlite_statement.h"
#include "files/outside_file.h"

namespace engine {
namespace {

/// FNV-1a over `size` bytes.
uint32_t Mix(uint32_t hash, const void* bytes, size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 16777619u;
  return hash;
}

/// Mixes in a 64-bit number byte by byte, least significant first, so that
/// the checksum is the same on every machine.
uint32_t MixNumber(uint32_t hash, uint64_t n) {
  for (int i = 0; i < 8; ++i) {
    const unsigned char byte = static_cast<unsigned char>(n >> (8 * i));
    hash = Mix(hash, &byte, 1);
  }
  return hash;
}

/// Mixes in one cell as stored: its storage class, then its value.
uint32_t MixCell(uint32_t hash, sqlite3_stmt* row, int column) {
  const int storage = sqlite3_column_type(row, column);
  hash = MixNumber(hash, static_cast<uint64_t>(storage));
  switch (storage) {
    case SQLITE_INTEGER: return MixNumber(hash, static_cast<uint64_t>(sqlite3_column_int64(row, column)));
    case SQLITE_FLOAT: {
      const double v = sqlite3_column_double(row, column);
      uint64_t bits = 0;
      std::memcpy(&bits, &v, sizeof bits);
      return MixNumber(hash, bits);
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const void* bytes = storage == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(row, column))
                                                 : sqlite3_column_blob(row, column);
      const size_t size = static_cast<size_t>(sqlite3_column_bytes(row, column));
      return Mix(MixNumber(hash, size), bytes, size);
    }
    default: return hash;
  }
}

/// Why the file cannot serve as the store (the game needs one table `prefs`
/// with the columns key, type and value, keyed by key, and nothing else that
/// could change what a write does), or empty when it can.
std::string LayoutProblem(sqlite3* db, bool& hasTable) {
  {
    SqliteStatement objects(db, "SELECT type, name FROM sqlite_master");
    if (!objects) return sqlite3_errmsg(db);
    while (sqlite3_step(objects.get()) == SQLITE_ROW) {
      const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 0));
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 1));
      const std::string object = std::string(type ? type : "?") + " '" + (name ? name : "?") + "'";
      if (object == "table 'prefs'") hasTable = true;
      else if (object != "index 'sqlite_autoindex_prefs_1'")
        return "it holds the " + object + ", which the game did not make";
    }
  }
  if (!hasTable) return {};
  SqliteStatement columns(db, "PRAGMA table_info(prefs)");
  if (!columns) return sqlite3_errmsg(db);
  std::string layout;
  while (sqlite3_step(columns.get()) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1));
    layout += std::string(name ? name : "") + (sqlite3_column_int(columns.get(), 5) ? " (key)" : "") + ";";
  }
  if (layout != "key (key);type;value;") return "its table 'prefs' has other columns (" + layout + ")";
  return {};
}

/// The single number a pragma answers, or empty.
std::optional<int64_t> PragmaNumber(sqlite3* db, const char* sql) {
  SqliteStatement pragma(db, sql);
  if (!pragma || sqlite3_step(pragma.get()) != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(pragma.get(), 0);
}

/// Damage when SQLite's answer says the file is not sound; else a file that
/// could not be read.
PrefsFileState Failed(sqlite3* db) {
  const int code = sqlite3_errcode(db) & 0xff;
  const bool damage = code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR;
  return {damage ? PrefsFileState::Verdict::Damaged : PrefsFileState::Verdict::Unreadable, false,
          sqlite3_errmsg(db)};
}

}  // namespace

std::optional<uint32_t> PrefsRowsChecksum(sqlite3* db) {
  SqliteStatement rows(db, "SELECT key, type, value FROM prefs");
  if (!rows) return std::nullopt;
  // A sum of row hashes does not depend on the order rows come in.
  uint32_t sum = 0;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
    uint32_t row = 2166136261u;
    for (int column = 0; column < 3; ++column) row = MixCell(row, rows.get(), column);
    sum += row;
  }
  if (step != SQLITE_DONE) return std::nullopt;
  return sum;
}

PrefsFileState InspectPrefsFile(sqlite3* db) {
  {
    SqliteStatement check(db, "PRAGMA integrity_check(1)");
    if (!check) return Failed(db);
    if (sqlite3_step(check.get()) != SQLITE_ROW) return Failed(db);
    const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!answer || std::strcmp(answer, "ok") != 0)
      return {PrefsFileState::Verdict::Damaged, false, std::string("integrity check failed: ") + (answer ? answer : "")};
  }
  PrefsFileState state;
  if (std::string problem = LayoutProblem(db, state.hasTable); !problem.empty())
    return {PrefsFileState::Verdict::Damaged, false, problem};
  const std::optional<int64_t> stamp = PragmaNumber(db, "PRAGMA application_id");
  const std::optional<int64_t> stored = PragmaNumber(db, "PRAGMA user_version");
  if (!stamp || !stored) return Failed(db);
  if (*stamp == 0) {
    state.verdict = PrefsFileState::Verdict::Unstamped;
    return state;
  }
  if (*stamp != kPrefsChecksumStamp || !state.hasTable)
    return {PrefsFileState::Verdict::Damaged, false, "its header was not written by the game"};
  const std::optional<uint32_t> sum = PrefsRowsChecksum(db);
  if (!sum) return Failed(db);
  if (static_cast<uint32_t>(*stored) != *sum)
    return {PrefsFileState::Verdict::Damaged, true, "its entries do not match their checksum"};
  return state;
}

std::string PrefsHeaderProblem(const std::filesystem::path& file) {
  // Bytes 18 and 19 of a database header: 1 for a rollback journal, 2 for a
  // write-ahead log, which would make SQLite write beside the file on opening.
  // Only a regular file is read: a FIFO in its place would wait for ever.
  static constexpr char kMagic[] = "SQLite format 3";
  const files::FileRead read = files::ReadOutsideFileHead(file, 20);
  const std::string& header = read.bytes;
  if (header.size() < 20 || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) return {};
  if (header[18] != 1 || header[19] != 1) return "its header asks for a journal mode the game does not use";
  return {};
}

}  // namespace engine
