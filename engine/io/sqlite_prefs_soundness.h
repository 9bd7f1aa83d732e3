// What the desktop preference backend checks before it trusts a database
// file, and the checksum that lets it see a changed key or value that SQLite
// itself finds sound. Every check here only reads: a file that fails one is
// moved aside exactly as it was found.
//
// The checksum is the sum of a hash of every row of the table, kept in the
// file header's user_version in the same transaction as the rows; the
// header's application_id says the file carries one. Files from before the
// checksum (application_id 0) are taken as they are and stamped on opening.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;

namespace engine {

/// The application_id of a preference file whose user_version holds the checksum.
inline constexpr int32_t kPrefsChecksumStamp = 0x4c435046;  // "LCPF"

/// What a read-only look at an open database found.
struct PrefsFileState {
  enum class Verdict {
    Sound,      // the game's table, its checksum right
    Unstamped,  // the game's table from before the checksum, or no table yet
    Damaged,    // `problem` says why
    Unreadable  // it could not be read at all (`problem` says why); not damage
  };
  Verdict verdict = Verdict::Sound;
  bool hasTable = false;
  std::string problem;
};

/// Runs SQLite's integrity check and checks the layout and the checksum.
PrefsFileState InspectPrefsFile(sqlite3* db);

/// The checksum of the rows as they are now; empty when they cannot be read.
std::optional<uint32_t> PrefsRowsChecksum(sqlite3* db);

/// Why the file's header rules it out before SQLite opens it (a journal mode
/// the game never uses), or empty.
std::string PrefsHeaderProblem(const std::filesystem::path& file);

}  // namespace engine
