/*
 * Delegates to UserDirectory, so settings and saved state share one fallback order under different
 * base directories.
 */
#include "engine/io/config_directory.h"

#include "engine/io/data_directory.h"

namespace engine {

std::optional<std::filesystem::path> UserConfigDirectory(const ApplicationDescription& application) {
  return UserDirectory("XDG_CONFIG_HOME", ".config", application.folderName);
}

}  // namespace engine
