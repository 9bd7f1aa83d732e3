// Data assets loaded from the packed resources by path: the file
// `<asset root>/<path>.json`, parsed into a record through its reflection
// table. This is the library's one entry to the packed resources, kept to a
// single function so it can be pointed at the engine's resource loader.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/json_records.h"

namespace Kivo {

/// The text of the data asset at `path`; nothing, with the reason in
/// `error`, when it cannot be read.
std::optional<std::string> ReadDataAssetText(std::string_view path, std::string& error);

/// A fresh T made from the data asset at `path`; nothing, with the reason in
/// `error`, when the asset is missing or does not hold a T.
template <class T>
std::optional<T> LoadDataAsset(std::string_view path, std::string& error) {
  const std::optional<std::string> text = ReadDataAssetText(path, error);
  if (!text) return std::nullopt;
  return engine::FromJsonText<T>(*text, &error);
}

}  // namespace Kivo
