// Pictures made in memory for tests (PNG and JPEG of one colour), and a
// texture source that stands in for the renderer and counts live textures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/texture_source.h"

namespace testing_support {

std::vector<uint8_t> MakePng(int width, int height, uint32_t rgba = 0xff0000ff);
std::vector<uint8_t> MakeJpeg(int width, int height);

class FakeTextureSource : public engine::TextureSource {
 public:
  std::shared_ptr<engine::TextureAsset> CreateTexture(engine::Picture pixels, std::string name) override;
  /// Textures made and not yet freed.
  int live() const { return *live_; }
  int made() const { return made_; }

 private:
  std::shared_ptr<int> live_ = std::make_shared<int>(0);
  int made_ = 0;
};

}  // namespace testing_support
