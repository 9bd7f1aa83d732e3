// Where the packed resources are: the `assets` folder beside the executable
// (the build copies data files and fonts there and generates art and sound
// into it), `share/lanecutter/assets` under the prefix the game is installed
// in, or the folder named by $LANECUTTER_ASSETS.
#pragma once

#include <filesystem>

namespace engine {

/// The packed resources' root folder.
const std::filesystem::path& AssetRoot();
/// The first of the places above (bar the variable) that exists for a
/// program in `executableDirectory`; the folder beside it when none does.
std::filesystem::path FindAssetRoot(const std::filesystem::path& executableDirectory);
/// Sets the root explicitly (tests, tools); later AssetRoot calls return it.
void SetAssetRoot(std::filesystem::path root);

}  // namespace engine
