// A fault for the crash-consistency test: the process kills itself with
// SIGKILL as it is about to make a file of the preference store durable for
// the Nth time, the moment a power cut or a killed game is most likely to
// leave a change half made. It wraps SQLite's default file system, so the
// store under test runs its own code unchanged.
#pragma once

#include <cstdint>

namespace testing_support {

/// From now on, the `syncNumber`th disk sync of a file whose name holds
/// "prefs.db" (the database or its journal) kills the process before it syncs.
/// Once per process; false when SQLite would not take the wrapper.
bool KillAtPrefsSync(int64_t syncNumber);

}  // namespace testing_support
