// Preference values as they come back from the player's store file, which
// anything may have edited: rows of any key, type and value (of any SQLite
// storage class) under the game's table or a foreign one. Opening never
// crashes; every read gives a stored value of the type asked for or the
// default; writing a default back never replaces an unreadable row.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "engine/io/sqlite_prefs.h"
#include "fuzz/fuzz_check.h"

namespace {

namespace fs = std::filesystem;

// The directory is made on the first call and reused by later runs in the same process. It goes
// under /dev/shm where that exists, which on Linux keeps the database in memory.
const fs::path& Directory() {
  static const fs::path dir = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    // mkdtemp overwrites the six X's in place, so the pattern is a mutable string and names the
    // real directory only after the call.
    std::string pattern = (base / "lanecutter-fuzz-prefs-XXXXXX").string();
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    return fs::path(pattern);
  }();
  return dir;
}

// Column types matter because SQLite converts by affinity: a TEXT type column stores a bound 2 as
// "2" and a REAL value column stores 5 as 5.0, while an untyped column keeps what was bound. The
// third table has no key constraint, so one key may fill several rows.
const char* const kTables[] = {
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
    "CREATE TABLE prefs (key TEXT PRIMARY KEY, type, value)",
    "CREATE TABLE prefs (key, type, value)",
    "CREATE TABLE prefs (key BLOB PRIMARY KEY, type TEXT, value REAL)",
};

void Bind(sqlite3_stmt* insert, int column, FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: sqlite3_bind_int64(insert, column, in.ConsumeIntegral<int64_t>()); break;
    case 1: sqlite3_bind_double(insert, column, in.ConsumeFloatingPoint<double>()); break;
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because the string is gone before the
    // statement is stepped. The explicit length keeps embedded zero bytes.
    case 2: {
      const std::string text = in.ConsumeRandomLengthString(24);
      sqlite3_bind_text(insert, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case 3: {
      const std::string blob = in.ConsumeRandomLengthString(24);
      sqlite3_bind_blob(insert, column, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
      break;
    }
    default: sqlite3_bind_null(insert, column);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietLog();
  FuzzedDataProvider in(data, size);
  const fs::path file = Directory() / engine::SqlitePrefs::kFileName;
  std::set<std::string> keys;
  {
    sqlite3* db = nullptr;
    FUZZ_CHECK(sqlite3_open(file.c_str(), &db) == SQLITE_OK);
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    sqlite3_exec(db, kTables[in.ConsumeIntegralInRange<size_t>(0, std::size(kTables) - 1)], nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
    for (int row = in.ConsumeIntegralInRange(0, 12); row > 0 && in.remaining_bytes(); --row) {
      if (in.ConsumeIntegralInRange(0, 15) == 0) {
        // A null key is not recorded in keys, so a store that counted such a row could break the
        // bound on Count below.
        sqlite3_bind_null(insert, 1);
      } else {
        const std::string key = in.ConsumeRandomLengthString(12);
        // Recorded even if the insert is then refused, as with a null type under NOT NULL, so the
        // set is an upper bound on the keys stored.
        keys.insert(key);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      }
      if (in.ConsumeBool()) sqlite3_bind_int(insert, 2, in.ConsumeIntegralInRange(-1, 3));
      else Bind(insert, 2, in);
      Bind(insert, 3, in);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    // The statement is finalized first because sqlite3_close refuses a connection that still has
    // one open.
    sqlite3_finalize(insert);
    sqlite3_close(db);
  }

  {
    engine::PreferenceStore prefs = engine::SqlitePrefs::Open(Directory());
    FUZZ_CHECK(prefs.Count() <= keys.size());
    for (const std::string& key : keys) {
      const int any = prefs.GetInt(key, 7);
      // The fallback -1 lies outside 0 to 100, so it can be told from a stored value: 42 must come
      // back from both reads, while 250 gives 250 above and -1 here.
      const int within = prefs.GetIntWithin(key, 0, 100, -1);
      FUZZ_CHECK(within == -1 || (within >= 0 && within <= 100));
      FUZZ_CHECK(within == -1 || within == any);
      const float number = prefs.GetFloat(key, 0.5f);
      FUZZ_CHECK(std::isfinite(number));
      prefs.GetString(key, "default");
      prefs.SetInt(key, prefs.GetInt(key, 7));  // the value read, written back: no change
      FUZZ_CHECK(prefs.GetInt(key, 7) == any);
    }
  }
  // Emptying the directory lets the next run create its own table; a file left behind would
  // already have a prefs table and keep the old schema.
  for (const auto& entry : fs::directory_iterator(Directory())) fs::remove(entry.path());
  return 0;
}
