// Packed resources loaded by path: PNG textures (through SDL2_image) and
// sprites made from them, cached by path so that a second load shares the
// first. Relative paths are looked up under the asset root. Unloading
// drops every cached asset that nothing outside the cache references.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

class Resources {
 public:
  /// The texture of a PNG file, or null (with an error line) when it cannot be read.
  std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& path);
  /// The whole picture as a sprite (pivot at the centre), named after the file.
  std::shared_ptr<Sprite> LoadSprite(const std::filesystem::path& path, float pixelsPerUnit = 100);
  /// Every PNG directly in `folder` as a sprite, in file-name order. A
  /// missing folder gives an empty list.
  std::vector<std::shared_ptr<Sprite>> LoadAllSprites(const std::filesystem::path& folder, float pixelsPerUnit = 100);

  /// Drops the cached assets that only the cache holds; returns how many.
  size_t UnloadUnusedAssets();
  size_t cachedCount() const { return textures_.size() + sprites_.size(); }

 private:
  std::filesystem::path Resolve(const std::filesystem::path& path) const;

  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

/// Reads a PNG (or any format SDL2_image knows) into a texture; null on failure.
std::shared_ptr<Texture> ReadImageFile(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
