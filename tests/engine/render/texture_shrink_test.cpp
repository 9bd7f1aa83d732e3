#include "engine/render/texture_shrink.h"

#include <gtest/gtest.h>

namespace {

using engine::ImageSize;
using engine::ShrinkFactor;
using engine::ShrinkPixels;

TEST(TextureShrink, FactorLeavesATexelForEveryScreenPixelTheSkyCovers) {
  const struct {
    ImageSize picture, screen;
    int factor;
  } cases[] = {
      {{1200, 2700}, {540, 960}, 2},     // a background in the default window
      {{1200, 2700}, {1080, 1920}, 1},   // the screen it was made for
      {{1200, 2700}, {560, 960}, 1},     // halved, it would be narrower than the sky drawn 10 % wider
      {{1600, 1200}, {540, 960}, 1},     // wide but not tall enough
      {{4000, 4000}, {540, 960}, 3},
      {{160, 160}, {540, 960}, 1},
      {{1200, 2700}, {0, 0}, 1},         // no window size known
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShrinkFactor(c.picture, c.screen), c.factor) << c.picture.width << "x" << c.picture.height << " on "
                                                           << c.screen.width << "x" << c.screen.height;
}

TEST(TextureShrink, BlocksAverageWithColourWeightedByAlpha) {
  // Left block: red and blue opaque over a transparent pair; right block:
  // white beside three fully transparent black pixels.
  const uint32_t pixels[] = {0xffff0000, 0xff0000ff, 0xffffffff, 0x00000000,  //
                             0x00000000, 0x00000000, 0x00000000, 0x00000000};
  ImageSize size;
  const auto out = ShrinkPixels(pixels, {4, 2}, 2, &size);
  ASSERT_EQ(size.width, 2);
  ASSERT_EQ(size.height, 1);
  EXPECT_EQ(out[0], 0x80800080u);  // half covered, purple: not darkened by the clear pixels
  EXPECT_EQ(out[1], 0x40ffffffu);  // a quarter covered, still white
}

TEST(TextureShrink, RoundedDownSizesStillCoverEveryPixel) {
  // 5 x 3 by 2 is 2 x 1: the last column and row join the last blocks, so
  // a lone opaque pixel in the corner is not lost.
  uint32_t pixels[15] = {};
  pixels[14] = 0xff00ff00;
  ImageSize size;
  const auto out = ShrinkPixels(pixels, {5, 3}, 2, &size);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], 0u);
  EXPECT_EQ(out[1] & 0x00ffffff, 0x0000ff00u);
  EXPECT_EQ(out[1] >> 24, (255u + 4) / 9);  // one pixel of the 3 x 3 block
}

}  // namespace
