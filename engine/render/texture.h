// A picture in memory: 32-bit pixels (0xAARRGGBB, rows from the top) that
// code can read and write, uploaded to the renderer on first draw and again
// after Apply(). Textures are shared by std::shared_ptr: whoever draws or
// holds one keeps it alive, which is what "unload assets that nothing
// references" relies on. The resident byte count covers every live texture,
// loaded from a file or made in code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/texture_source.h"

namespace engine {

/// What a renderer keeps for a texture it has uploaded; the texture owns it
/// so that the upload dies with the texture.
class GpuTexture {
 public:
  virtual ~GpuTexture() = default;
};

class Texture : public TextureAsset {
 public:
  Texture(int width, int height, std::string name = {});
  ~Texture() override;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// A texture of transparent black pixels (sizes below 1 become 1).
  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});

  int width() const override { return width_; }
  int height() const override { return height_; }
  const std::string& name() const override { return name_; }

  /// Out-of-range coordinates are ignored (reads give clear black).
  void SetPixel(int x, int y, Color color);
  Color GetPixel(int x, int y) const;
  void Fill(Color color);
  uint32_t* pixels() { return pixels_.data(); }
  const uint32_t* pixels() const { return pixels_.data(); }
  /// Makes the pixel changes visible: the next draw uploads them again.
  void Apply() { ++version_; }
  uint64_t version() const { return version_; }

  size_t ByteSize() const { return pixels_.size() * sizeof(uint32_t); }
  size_t residentBytes() const override { return ByteSize(); }
  /// Bytes of pixel memory held by all live textures.
  static size_t ResidentBytes();

  GpuTexture* gpu() const { return gpu_.get(); }
  void SetGpu(std::unique_ptr<GpuTexture> gpu) const { gpu_ = std::move(gpu); }

  static uint32_t Pack(Color c);
  static Color Unpack(uint32_t argb);

 private:
  int width_;
  int height_;
  std::string name_;
  std::vector<uint32_t> pixels_;
  uint64_t version_ = 1;
  mutable std::unique_ptr<GpuTexture> gpu_;
};

}  // namespace engine
