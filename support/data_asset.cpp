/*
 * Reads a data asset's text from under the asset root, adding ".json" to the given path, and words
 * a missing file differently from any other failed read.
 */
#include "support/data_asset.h"

#include "engine/io/asset_root.h"
#include "files/outside_file.h"

namespace Kivo {

std::optional<std::string> ReadDataAssetText(std::string_view path, std::string& error) {
  const std::filesystem::path file = engine::AssetRoot() / (std::string(path) + ".json");
  files::FileRead read = files::ReadOutsideFile(file, files::kMaxDataFileBytes);
  if (read.status == files::FileRead::Status::Missing) {
    error = "no data asset at '" + file.string() + "'";
    return std::nullopt;
  }
  if (!read.ok()) {
    error = "the data asset '" + file.string() + "' " + read.reason;
    return std::nullopt;
  }
  return std::move(read.bytes);
}

}  // namespace Kivo
