// Where the player's state lives: an explicit directory, else
// $XDG_DATA_HOME/lanecutter, else ~/.local/share/lanecutter.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

std::filesystem::path DataDirectory(std::string_view explicitDirectory = {});

/// The game's folder under an XDG base directory: $<xdgVariable>/lanecutter,
/// else ~/<underHome>/lanecutter, else ./.lanecutter when there is no home.
std::filesystem::path UserDirectory(const char* xdgVariable, const std::filesystem::path& underHome);

}  // namespace engine
