/*
 * Picks a per-user folder by falling through environment variables to the working directory; the
 * folder is neither created nor checked for existence here.
 */
#include "engine/io/data_directory.h"

#include <cstdlib>

namespace engine {

std::filesystem::path UserDirectory(const char* xdgVariable, const std::filesystem::path& underHome) {
  // A variable set to an empty string counts as unset.
  if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg) return std::filesystem::path(xdg) / "lanecutter";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / underHome / "lanecutter";
  return std::filesystem::current_path() / ".lanecutter";
}

std::filesystem::path DataDirectory(std::string_view explicitDirectory) {
  if (!explicitDirectory.empty()) return std::filesystem::path(explicitDirectory);
  return UserDirectory("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

}  // namespace engine
