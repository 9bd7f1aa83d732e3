// A picture in memory: 32-bit pixels (0xAARRGGBB, rows from the top) that
// code can read and write, uploaded to the renderer on first draw and again
// after Apply(). Textures are shared by std::shared_ptr: whoever draws or
// holds one keeps it alive, which is what "unload assets that nothing
// references" relies on. The resident byte count covers the pixels every
// live texture holds, loaded from a file or made in code.
//
// A texture of a picture file, or of a downloaded picture's bytes (which it
// keeps), holds no pixels until they are first needed (drawn, read or
// written), and decodes the picture then: a run that draws nothing decodes no
// picture, and its resident bytes are only what was used. Once a renderer has
// uploaded such a picture it lets the pixels go (ReleasePixels); they are
// decoded again should anyone want them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/texture_source.h"

namespace engine {

class PictureDecodeAhead;

/// What a renderer keeps for a texture it has uploaded; the texture owns it
/// so that the upload dies with the texture.
class GpuTexture {
 public:
  virtual ~GpuTexture() = default;
};

class Texture : public TextureAsset {
 public:
  Texture(int width, int height, std::string name = {});
  /// The picture in `file`, `width` x `height` as its header announces,
  /// decoded on first use; a file that does not decode then leaves the
  /// texture transparent, with a log line.
  Texture(std::filesystem::path file, int width, int height, std::string name);
  /// The same for the bytes of a picture file, checked (CheckPictureBytes)
  /// and announcing `size`.
  Texture(ImageSize size, std::string encoded, std::string name);
  ~Texture() override;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// The first decode takes the file's pixels from `ahead` when its worker
  /// has decoded them (or is decoding them), instead of decoding them here.
  void DecodeFrom(std::shared_ptr<PictureDecodeAhead> ahead) { ahead_ = std::move(ahead); }
  /// Its first decode is still to come and will take the pixels from a worker.
  bool decodingAhead() const;
  /// Asks the worker to decode the picture now, for a draw to come; false
  /// (and nothing asked) once it is decoded or uploaded, or without a worker.
  bool DecodeAhead() const;

  /// A texture of transparent black pixels (sizes below 1 become 1).
  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});

  int width() const override { return width_; }
  int height() const override { return height_; }
  const std::string& name() const override { return name_; }

  /// Out-of-range coordinates are ignored (reads give clear black).
  void SetPixel(int x, int y, Color color);
  Color GetPixel(int x, int y) const;
  void Fill(Color color);
  uint32_t* pixels() {
    Decode();
    changed_ = true;  // the caller may write: these pixels are no longer the file's
    return pixels_.data();
  }
  const uint32_t* pixels() const {
    Decode();
    return pixels_.data();
  }
  /// Whether every pixel is fully opaque because the picture file has no
  /// transparency (so drawing it at full alpha needs no blending); known
  /// once the file was decoded, and false for textures made in code and once
  /// pixels were written.
  bool opaque() const { return opaque_ && !changed_; }
  /// Made in code rather than read from a picture: its pixels stay in memory.
  bool madeInCode() const { return file_.empty() && encoded_.empty(); }
  /// Makes the pixel changes visible: the next draw uploads them again.
  void Apply() { ++version_; }
  uint64_t version() const { return version_; }

  /// The pixels shrunk by `factor` (ShrinkPixels) and their size: the
  /// half-size copy decoded ahead with the picture when there is one, else
  /// shrunk now into `scratch`; the pixels themselves for a factor of 1.
  const uint32_t* ShrunkPixels(int factor, ImageSize* size, std::vector<uint32_t>& scratch) const;

  /// Bytes of pixels held now (none for a picture file not yet used).
  size_t ByteSize() const { return (pixels_.size() + half_.size()) * sizeof(uint32_t); }
  size_t residentBytes() const override { return ByteSize(); }
  /// Bytes of pixel memory held by all live textures, in memory and
  /// uploaded to a renderer.
  static size_t ResidentBytes();
  /// Drops the pixels of a picture that no one has written since it was
  /// decoded (by a renderer that holds them uploaded); no-op otherwise.
  void ReleasePixels() const;
  /// What a renderer's uploads hold, for ResidentBytes: `delta` bytes more.
  static void CountUploadedBytes(std::ptrdiff_t delta);

  GpuTexture* gpu() const { return gpu_.get(); }
  void SetGpu(std::unique_ptr<GpuTexture> gpu) const { gpu_ = std::move(gpu); }

  static uint32_t Pack(Color c);
  static Color Unpack(uint32_t argb);

 private:
  /// Decodes the picture into pixels_ the first time they are needed.
  void Decode() const {
    if (pixels_.empty()) DecodeFile();
  }
  void DecodeFile() const;

  int width_;
  int height_;
  std::string name_;
  std::filesystem::path file_;           // empty for a texture made in code or of bytes
  std::string encoded_;                   // a downloaded picture's file bytes
  mutable std::vector<uint32_t> pixels_;  // empty until a picture file is decoded
  mutable std::vector<uint32_t> half_;    // a half-size copy decoded ahead, until released
  mutable ImageSize halfSize_;
  bool changed_ = false;                  // written since decoded: the file no longer has them
  mutable bool opaque_ = false;           // the file has no transparency
  mutable std::shared_ptr<PictureDecodeAhead> ahead_;  // until the first decode
  uint64_t version_ = 1;
  mutable std::unique_ptr<GpuTexture> gpu_;
};

}  // namespace engine
