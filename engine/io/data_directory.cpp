/*
 * Picks a per-user folder from the environment and returns its path, neither creating it nor
 * checking that it exists.
 */
#include "engine/io/data_directory.h"

#include <cstdlib>
#include <string>

namespace engine {

std::optional<std::filesystem::path> UserDirectory(const char* xdgVariable, const std::filesystem::path& underHome,
                                                   std::string_view folderName) {
  if (folderName.empty()) return std::nullopt;
  // A variable set to nothing counts as unset; joining it would give a path relative to the
  // current directory.
  if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg) return std::filesystem::path(xdg) / folderName;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / underHome / folderName;
  // Without a home, "game" becomes ".game" in the current directory, and `underHome` plays no
  // part.
  return std::filesystem::current_path() / ("." + std::string(folderName));
}

std::optional<std::filesystem::path> DataDirectory(const ApplicationDescription& application,
                                                   std::string_view explicitDirectory) {
  // Taken as given: the program's folder name is not appended.
  if (!explicitDirectory.empty()) return std::filesystem::path(explicitDirectory);
  return UserDirectory("XDG_DATA_HOME", std::filesystem::path(".local") / "share", application.folderName);
}

}  // namespace engine
