#include "server/http/avatars.h"

#include "files/outside_file.h"

namespace server {
namespace {

// The largest avatar file served: the packed ones are a few KiB.
constexpr size_t kMaxAvatarFileBytes = 1u << 20;

}  // namespace

Avatars::Avatars(const std::filesystem::path& folder) {
  for (int n = 0;; ++n) {
    files::FileRead read = files::ReadOutsideFile(folder / (std::to_string(n) + ".png"), kMaxAvatarFileBytes);
    if (!read.ok()) break;
    pictures_[n] = std::move(read.bytes);
  }
}

const std::string* Avatars::Find(int number) const {
  auto it = pictures_.find(number);
  return it == pictures_.end() ? nullptr : &it->second;
}

}  // namespace server
