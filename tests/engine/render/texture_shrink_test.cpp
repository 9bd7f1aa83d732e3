#include "engine/render/texture_shrink.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::ImageSize;
using engine::ShrinkFactor;
using engine::ShrinkPixels;

TEST(TextureShrink, HalvedOnlyWhereEveryScreenPixelKeepsATexel) {
  const struct {
    float across, down;
    int factor;
  } cases[] = {
      {2.22f, 2.81f, 2},  // a 1200 x 2700 sky over a 540 x 960 window
      {1.99f, 3.0f, 1},   // halved, one side would have fewer texels than pixels
      {4.0f, 6.0f, 2},    // never more: a picture fading in small is not made again and again
      {1.0f, 1.0f, 1},
      {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 2},  // a quad of no size
      {std::numeric_limits<float>::quiet_NaN(), 3.0f, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ShrinkFactor(c.across, c.down), c.factor) << c.across << " x " << c.down;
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
