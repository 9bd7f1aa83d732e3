/*
 * Reads a packed JSON asset whole, as unparsed text. The error string is written only on failure.
 */
#include "support/data_asset.h"

#include <fstream>
#include <sstream>

#include "engine/io/asset_root.h"

namespace Kivo {

std::optional<std::string> ReadDataAssetText(std::string_view path, std::string& error) {
  // The path comes without its extension: "a/b" opens a/b.json under the asset root.
  const std::filesystem::path file = engine::AssetRoot() / (std::string(path) + ".json");
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "no data asset at '" + file.string() + "'";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "the data asset '" + file.string() + "' cannot be read";
    return std::nullopt;
  }
  return text.str();
}

}  // namespace Kivo
