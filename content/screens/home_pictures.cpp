/*
 * Lists the title picture, preceded by the first place's background if the manifest names one; a
 * missing file, empty list or wrong type leaves just the title.
 */
#include "content/screens/home_pictures.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace content {

std::vector<std::filesystem::path> HomeFirstPictures(const std::filesystem::path& root) {
  std::ifstream in(root / "data" / "art_manifest.json");
  // The false turns exceptions off: unreadable input gives a discarded value, which fails the
  // is_object() test below.
  const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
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
