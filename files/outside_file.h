// Reading a file that comes from outside the program: a replay, a script, a
// data or settings file, a packed picture, sound or font. The size cap is
// checked before the first byte is read and only a regular file is read, so
// a link to /dev/zero, a FIFO, a device or a directory costs one answer, not
// memory or a wait that never ends. Every such read of the program goes
// through here; the room sits below the engine and the backend so that both
// share it.
//
//   files::FileRead read = files::ReadOutsideFile(path, 1u << 20);
//   if (!read.ok()) Log::Error(path.string() + " " + read.reason);  // "is a directory", ...
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace files {

struct FileRead {
  enum class Status {
    Read,      // `bytes` holds the file (or its head, for ReadOutsideFileHead)
    Missing,   // nothing is at the path
    NotAFile,  // a directory, FIFO, device or socket
    TooLarge,  // larger than the cap
    Failed,    // it exists but cannot be opened or read
  };
  Status status = Status::Failed;
  std::string bytes;
  /// Why it was not read, to follow the file's name: "is a directory",
  /// "is larger than 1 MiB", "cannot be read (Permission denied)".
  std::string reason;

  bool ok() const { return status == Status::Read; }
};

/// The cap of a JSON data or settings file: far above any the game packs or
/// a player writes by hand.
constexpr size_t kMaxDataFileBytes = 4u << 20;

/// The whole of `file` when it is a regular file of at most `maxBytes`.
FileRead ReadOutsideFile(const std::filesystem::path& file, size_t maxBytes);
/// The first `headBytes` of a regular file of any size (all of a shorter one).
FileRead ReadOutsideFileHead(const std::filesystem::path& file, size_t headBytes);
/// A size for messages: "512 bytes", "64 KiB", "16 MiB".
std::string DescribeBytes(size_t bytes);

}  // namespace files
