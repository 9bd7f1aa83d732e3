// Where the player's state lives: an explicit directory, else the program's
// folder under $XDG_DATA_HOME, else under ~/.local/share.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/platform/application_description.h"

namespace engine {

/// `explicitDirectory` when given, else the folder `application` names
/// under the XDG data directory; none when neither is given.
std::optional<std::filesystem::path> DataDirectory(const ApplicationDescription& application,
                                                   std::string_view explicitDirectory = {});

/// The folder `folderName` under an XDG base directory: $<xdgVariable>/<folderName>,
/// else ~/<underHome>/<folderName>, else ./.<folderName> when there is no
/// home; none for an empty name, which would be the base directory itself.
std::optional<std::filesystem::path> UserDirectory(const char* xdgVariable, const std::filesystem::path& underHome,
                                                   std::string_view folderName);

}  // namespace engine
