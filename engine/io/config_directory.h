// Where the player's own settings files live: $XDG_CONFIG_HOME/lanecutter,
// else ~/.config/lanecutter. The program provides the folder to the scene as
// a service; a scene without it (a test's) reads no player's files.
#pragma once

#include <filesystem>

namespace engine {

struct ConfigDirectory {
  std::filesystem::path path;
};

/// The folder from the environment.
std::filesystem::path DefaultConfigDirectory();

}  // namespace engine
