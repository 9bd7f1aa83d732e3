// The pictures the first frame of home draws that take longest to decode
// (the first place's sky behind it and the title), named from the art list
// so that the runtime can decode them while the window opens.
#pragma once

#include <filesystem>
#include <vector>

namespace content {

/// Paths under the packed resources' `root`; empty when the art list cannot
/// be read (the scene reports that itself when it loads).
std::vector<std::filesystem::path> HomeFirstPictures(const std::filesystem::path& root);

}  // namespace content
