// Textures as the rest of the engine sees them before they reach the
// renderer: the resource cache and web requests turn pictures into pixels,
// and the renderer (a TextureSource, provided as a scene service) turns
// pixels into textures it can draw. Dropping the last reference to a
// texture frees it. A source may take a picture file, or a downloaded
// picture's bytes, without its pixels and decode it when they are first
// needed, so that pictures nothing draws are never decoded.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/image.h"

namespace engine {

class TextureAsset {
 public:
  virtual ~TextureAsset() = default;
  virtual const std::string& name() const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  /// Memory the texture keeps while it lives (pixels on the CPU or GPU).
  virtual size_t residentBytes() const { return static_cast<size_t>(width()) * static_cast<size_t>(height()) * 4; }
};

class TextureSource {
 public:
  virtual ~TextureSource() = default;
  /// A texture made from `pixels`; nullptr with a log line when it cannot.
  virtual std::shared_ptr<TextureAsset> CreateTexture(Picture pixels, std::string name) = 0;
  /// A texture of the picture file `file`, whose header announces `size`,
  /// decoded on first use; nullptr from a source that wants the pixels now.
  virtual std::shared_ptr<TextureAsset> CreateDeferredTexture(const std::filesystem::path& file, ImageSize size,
                                                              std::string name) {
    (void)file, (void)size, (void)name;
    return nullptr;
  }
  /// A texture of a picture file's bytes `encoded` (already checked, their
  /// header announcing `size`); this one decodes them now, a source that
  /// defers decoding keeps them and decodes on first use. Nullptr with a log
  /// line when it cannot be made.
  virtual std::shared_ptr<TextureAsset> CreateEncodedTexture(std::string encoded, ImageSize size, std::string name);
  /// Whether its deferred textures can have their pictures decoded ahead on
  /// a worker (Texture::DecodeAhead), before a frame draws them.
  virtual bool DecodesAhead() const { return false; }
};

/// The largest side of a picture in the packed resources.
constexpr int kMaxPackedPictureSide = 8192;
/// The largest picture file read from the packed resources.
constexpr size_t kMaxPackedPictureBytes = 64u << 20;

/// Reads a PNG or JPEG file and hands its pixels to `source` (or, when the
/// source defers decoding, only its size); nullptr with the reason in
/// `error` when the file cannot be read or decoded, or its header is not a
/// picture's of an acceptable size.
std::shared_ptr<TextureAsset> LoadTextureFile(const std::filesystem::path& file, std::string name,
                                              TextureSource& source, std::string* error = nullptr);

}  // namespace engine
