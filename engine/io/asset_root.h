// Where the packed resources are: the `assets` folder beside the executable
// (the build copies data files and fonts there and generates art and sound
// into it), or the folder named by $LANECUTTER_ASSETS.
#pragma once

#include <filesystem>

namespace engine {

/// The packed resources' root folder.
const std::filesystem::path& AssetRoot();
/// Sets the root explicitly (tests, tools); later AssetRoot calls return it.
void SetAssetRoot(std::filesystem::path root);

}  // namespace engine
