// The avatar pictures the server hands out at /v1/avatars/<n>.png: the PNG
// files of one folder (made at build time), read once at start and served
// from memory.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace server {

class Avatars {
 public:
  /// Reads `<folder>/<n>.png` for n = 0, 1, 2 ... until one is missing (or
  /// cannot be read: not a file, or over 1 MiB).
  explicit Avatars(const std::filesystem::path& folder);

  /// The picture's bytes, or null when there is no avatar `number`.
  const std::string* Find(int number) const;
  size_t count() const { return pictures_.size(); }

 private:
  std::map<int, std::string> pictures_;
};

}  // namespace server
