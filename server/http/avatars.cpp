/*
 * Reads numbered PNG files into a map once, then answers lookups from it.
 */
#include "server/http/avatars.h"

#include <fstream>
#include <sstream>

namespace server {

Avatars::Avatars(const std::filesystem::path& folder) {
  for (int n = 0;; ++n) {
    std::ifstream in(folder / (std::to_string(n) + ".png"), std::ios::binary);
    // A gap ends the scan: with 0, 1 and 3 present, 3 is not loaded.
    if (!in) break;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    pictures_[n] = bytes.str();
  }
}

const std::string* Avatars::Find(int number) const {
  auto it = pictures_.find(number);
  return it == pictures_.end() ? nullptr : &it->second;
}

}  // namespace server
