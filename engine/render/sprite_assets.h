// Pictures of the packed resources as the renderer's textures and sprites.
// The renderer is the texture source of the engine: decoded pixels (from a
// file or the network) become Textures here. Sprites take their pivot and
// pixels per unit from the art manifest (data/art_manifest.json, written by
// the build's art generator); pictures it does not list get a centred pivot
// and 100 pixels per unit.
#pragma once

#include <memory>
#include <string>

#include "engine/io/texture_source.h"

namespace engine {

class PictureDecodeAhead;
class Resources;
class Texture;

class PixelTextureSource : public TextureSource {
 public:
  PixelTextureSource() = default;
  /// Textures of the pictures `ahead` decodes take their pixels from it.
  explicit PixelTextureSource(std::shared_ptr<PictureDecodeAhead> ahead) : ahead_(std::move(ahead)) {}

  std::shared_ptr<TextureAsset> CreateTexture(Picture pixels, std::string name) override;
  /// A texture that decodes the file when its pixels are first needed.
  std::shared_ptr<TextureAsset> CreateDeferredTexture(const std::filesystem::path& file, ImageSize size,
                                                      std::string name) override;
  /// A texture that keeps the bytes and decodes them when its pixels are first needed.
  std::shared_ptr<TextureAsset> CreateEncodedTexture(std::string encoded, ImageSize size, std::string name) override;
  bool DecodesAhead() const override { return ahead_ != nullptr; }

 private:
  std::shared_ptr<PictureDecodeAhead> ahead_;
};

/// A texture holding the decoded pixels.
std::shared_ptr<Texture> TextureFromPicture(const Picture& pixels, std::string name);

/// Teaches the resources to load Textures and Sprites from PNG and JPEG files.
void RegisterPictureLoaders(Resources& resources, TextureSource& source);

}  // namespace engine
