// Where the player's own settings files live: the program's folder under
// $XDG_CONFIG_HOME, else under ~/.config. The program provides the folder to
// the scene as a service; a scene without it (a test's) reads no player's files.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/platform/application_description.h"

namespace engine {

struct ConfigDirectory {
  std::filesystem::path path;
};

/// The folder `application` names under the XDG config directory, from the
/// environment; none when it names no folder.
std::optional<std::filesystem::path> UserConfigDirectory(const ApplicationDescription& application);

}  // namespace engine
