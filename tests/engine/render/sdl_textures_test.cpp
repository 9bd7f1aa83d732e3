// A picture with far more pixels than the window is uploaded shrunk (and
// counted as such), yet draws the same; pixels made in code never are.
#include "engine/render/sdl_textures.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/geometry_batch.h"
#include "engine/render/offscreen_target.h"
#include "tests/support/picture_files.h"

namespace {

TEST(SdlTextures, PicturesFarLargerThanTheWindowAreUploadedShrunk) {
  engine::OffscreenTarget target(16, 8);
  engine::SdlTextures textures(target.renderer());
  engine::GeometryBatch batch(target.renderer(), textures);
  const auto png = testing_support::MakePng(64, 32, 0x00ff00ff);
  engine::Texture picture({64, 32}, std::string(png.begin(), png.end()), "sky");
  engine::Texture madeInCode(64, 32);
  madeInCode.Fill(engine::Color::White());

  const size_t before = engine::Texture::ResidentBytes();
  ASSERT_TRUE(textures.Get(picture));
  // 64 x 32 on 16 x 8 leaves room for a factor of 3 (the margin takes the fourth).
  EXPECT_EQ(engine::Texture::ResidentBytes(), before + 21 * 10 * 4) << "the shrunk upload only, no pixels kept";
  ASSERT_TRUE(textures.Get(madeInCode));
  EXPECT_EQ(engine::Texture::ResidentBytes(), before + 21 * 10 * 4 + 64 * 32 * 4) << "its whole upload, pixels kept";

  batch.Draw(picture, {engine::Vec2{0, 0}, {16, 0}, {16, 8}, {0, 8}}, {0, 0, 1, 1}, engine::Color::White());
  batch.Flush();
  for (int x : {0, 8, 15}) {
    const engine::Color p = target.PixelAt(x, 4);
    EXPECT_NEAR(p.g, 1.0f, 0.02f) << x;
    EXPECT_NEAR(p.r, 0.0f, 0.02f) << x;
  }
}

}  // namespace
