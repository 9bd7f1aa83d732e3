#include "engine/io/config_directory.h"

#include <cstdlib>

namespace engine {

std::filesystem::path DefaultConfigDirectory() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "lanecutter";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".config" / "lanecutter";
  return std::filesystem::current_path() / ".lanecutter";
}

}  // namespace engine
