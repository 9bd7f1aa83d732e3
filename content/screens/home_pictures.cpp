#include "content/screens/home_pictures.h"

#include <nlohmann/json.hpp>

#include "files/outside_file.h"

namespace content {

std::vector<std::filesystem::path> HomeFirstPictures(const std::filesystem::path& root) {
  // A manifest that cannot be read is reported where the art is loaded.
  const files::FileRead read = files::ReadOutsideFile(root / "data" / "art_manifest.json", files::kMaxDataFileBytes);
  const nlohmann::json manifest = nlohmann::json::parse(read.bytes, nullptr, false);
  std::vector<std::filesystem::path> pictures{"ui/logo.png"};
  // Home shows the first place's sky (see BuildHomeScreen).
  if (manifest.is_object()) {
    const auto places = manifest.find("places");
    if (places != manifest.end() && places->is_array() && !places->empty() && (*places)[0].is_object()) {
      const auto background = (*places)[0].find("background");
      if (background != (*places)[0].end() && background->is_string())
        pictures.insert(pictures.begin(), background->get<std::string>());
    }
  }
  return pictures;
}

}  // namespace content
