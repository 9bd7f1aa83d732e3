// A large picture drawn at half its size or less is uploaded halved (and
// counted as such) yet draws the same, and whole again once drawn larger;
// pixels made in code never are.
#include "engine/render/sdl_textures.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/geometry_batch.h"
#include "engine/render/offscreen_target.h"
#include "tests/support/picture_files.h"

namespace {

/// A `width`-pixel-wide quad of all of `texture`, in proportion.
void Draw(engine::GeometryBatch& batch, const engine::Texture& texture, float width) {
  const float height = width * static_cast<float>(texture.height()) / static_cast<float>(texture.width());
  batch.Draw(texture, {engine::Vec2{0, 0}, {width, 0}, {width, height}, {0, height}}, {0, 0, 1, 1},
             engine::Color::White());
  batch.Flush();
}

TEST(SdlTextures, LargePicturesDrawnSmallAreUploadedHalved) {
  engine::OffscreenTarget target(16, 8);
  engine::SdlTextures textures(target.renderer());
  engine::GeometryBatch batch(target.renderer(), textures);
  const auto png = testing_support::MakePng(1024, 1024, 0x00ff00ff);
  engine::Texture picture({1024, 1024}, std::string(png.begin(), png.end()), "sky");
  engine::Texture madeInCode(1024, 1024);
  madeInCode.Fill(engine::Color::White());
  constexpr size_t kWhole = 1024 * 1024 * 4;

  const size_t before = engine::Texture::ResidentBytes();
  Draw(batch, picture, 16);
  EXPECT_EQ(engine::Texture::ResidentBytes(), before + kWhole / 4) << "the halved upload only, no pixels kept";
  for (int x : {0, 8, 15}) {
    const engine::Color p = target.PixelAt(x, 4);
    EXPECT_NEAR(p.g, 1.0f, 0.02f) << x;
    EXPECT_NEAR(p.r, 0.0f, 0.02f) << x;
  }
  Draw(batch, picture, 1024);
  EXPECT_EQ(engine::Texture::ResidentBytes(), before + kWhole) << "drawn whole, uploaded whole";
  Draw(batch, picture, 16);
  EXPECT_EQ(engine::Texture::ResidentBytes(), before + kWhole) << "the whole upload serves small draws too";

  Draw(batch, madeInCode, 16);
  EXPECT_EQ(engine::Texture::ResidentBytes(), before + 2 * kWhole) << "its whole upload; its pixels were counted";
}

}  // namespace
