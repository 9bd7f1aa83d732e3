#include "tests/soak/sync_kill_vfs.h"

#include <sqlite3.h>

#include <csignal>
#include <cstring>

namespace testing_support {
namespace {

// SQLite calls a file's methods with the file alone, so what they need lives
// here, once per process (KillAtPrefsSync is called once, before any file opens).
struct SyncKill {
  /// A file kind's real methods, and the same with the sync replaced (a
  /// database and its journal are kinds of their own).
  struct Methods {
    const sqlite3_io_methods* real = nullptr;
    sqlite3_io_methods patched{};
  };
  sqlite3_vfs vfs{};
  sqlite3_vfs* real = nullptr;
  Methods kinds[4];
  int64_t syncsLeft = 0;
};

SyncKill& State() {
  static SyncKill state;
  return state;
}

int Sync(sqlite3_file* file, int flags) {
  SyncKill& state = State();
  if (--state.syncsLeft == 0) std::raise(SIGKILL);
  for (const SyncKill::Methods& kind : state.kinds)
    if (file->pMethods == &kind.patched) return kind.real->xSync(file, flags);
  return SQLITE_IOERR_FSYNC;  // unreachable: only patched files come here
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  SyncKill& state = State();
  const int rc = state.real->xOpen(state.real, name, file, flags, outFlags);
  if (rc != SQLITE_OK || !name || !std::strstr(name, "prefs.db") || !file->pMethods) return rc;
  // The real file with its sync replaced: every other method is the real one.
  for (SyncKill::Methods& kind : state.kinds) {
    if (!kind.real) {
      kind.real = file->pMethods;
      kind.patched = *file->pMethods;
      kind.patched.xSync = Sync;
    }
    if (kind.real == file->pMethods) {
      file->pMethods = &kind.patched;
      return rc;
    }
  }
  return rc;  // more kinds than expected: this one's syncs are not counted
}

}  // namespace

bool KillAtPrefsSync(int64_t syncNumber) {
  SyncKill& state = State();
  if (state.real || syncNumber <= 0) return false;
  state.real = sqlite3_vfs_find(nullptr);
  if (!state.real) return false;
  state.syncsLeft = syncNumber;
  state.vfs = *state.real;
  state.vfs.zName = "lanecutter-sync-kill";
  state.vfs.pNext = nullptr;
  state.vfs.xOpen = Open;
  return sqlite3_vfs_register(&state.vfs, 1) == SQLITE_OK;
}

}  // namespace testing_support
