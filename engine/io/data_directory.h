// Where the player's state lives: an explicit directory, else
// $XDG_DATA_HOME/lanecutter, else ~/.local/share/lanecutter.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

std::filesystem::path DataDirectory(std::string_view explicitDirectory = {});

}  // namespace engine
