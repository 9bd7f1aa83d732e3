#include "files/outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace files {
namespace {

FileRead Refused(FileRead::Status status, std::string reason) {
  FileRead read;
  read.status = status;
  read.reason = std::move(reason);
  return read;
}

FileRead Unreadable(int error) {
  return Refused(FileRead::Status::Failed, "cannot be read (" + std::generic_category().message(error) + ")");
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

/// Reads a regular file up to `limit` bytes; with `whole`, a file longer
/// than that (known from its size, or found while reading one that grows or
/// tells no size, as /proc's do) is refused instead.
FileRead Read(const std::filesystem::path& file, size_t limit, bool whole) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  int fd;
  do fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return Refused(FileRead::Status::Missing, "does not exist");
    return Unreadable(errno);
  }
  const Descriptor descriptor(fd);
  struct stat info {};
  if (fstat(fd, &info) != 0) return Unreadable(errno);
  if (S_ISDIR(info.st_mode)) return Refused(FileRead::Status::NotAFile, "is a directory, not a file");
  if (!S_ISREG(info.st_mode))
    return Refused(FileRead::Status::NotAFile, "is not a regular file (a FIFO, device or socket)");
  const auto tooLarge = [limit] { return Refused(FileRead::Status::TooLarge, "is larger than " + DescribeBytes(limit)); };
  const size_t size = info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  if (whole && size > limit) return tooLarge();

  // One byte past the limit tells a file that grew beyond it from one that fits.
  const size_t most = whole ? limit + 1 : limit;
  FileRead read;
  read.bytes.resize(std::min(std::max<size_t>(size + 1, 4096), most));
  size_t filled = 0;
  for (;;) {
    if (filled == read.bytes.size()) {
      if (filled == most) break;
      read.bytes.resize(std::min(filled * 2, most));
    }
    const ssize_t got = ::read(fd, read.bytes.data() + filled, read.bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Unreadable(errno);
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  if (whole && filled > limit) return tooLarge();
  read.bytes.resize(filled);
  read.status = FileRead::Status::Read;
  return read;
}

}  // namespace

FileRead ReadOutsideFile(const std::filesystem::path& file, size_t maxBytes) { return Read(file, maxBytes, true); }

FileRead ReadOutsideFileHead(const std::filesystem::path& file, size_t headBytes) {
  return Read(file, headBytes, false);
}

std::string DescribeBytes(size_t bytes) {
  constexpr size_t kKiB = 1024, kMiB = kKiB * 1024;
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace files
