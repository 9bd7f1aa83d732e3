#include "engine/io/data_directory.h"

#include <cstdlib>

namespace engine {

std::filesystem::path DataDirectory(std::string_view explicitDirectory) {
  if (!explicitDirectory.empty()) return std::filesystem::path(explicitDirectory);
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "lanecutter";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "lanecutter";
  return std::filesystem::current_path() / ".lanecutter";
}

}  // namespace engine
