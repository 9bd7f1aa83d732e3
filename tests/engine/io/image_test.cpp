/*
 * Checks that PNG and JPEG bytes held in memory decode into rows of RGBA bytes, four to a pixel,
 * and that bad bytes are refused with a reason. The third argument of DecodeImage is the longest
 * side it accepts. Good pictures are compared by size and pixel; bad ones run through one table,
 * each with words its error must contain.
 */
#include "engine/io/image.h"

#include <gtest/gtest.h>

#include "tests/support/picture_files.h"

namespace {

using engine::DecodeImage;

TEST(Picture, DecodesPngAndJpegIntoRgbaRows) {
  const auto png = testing_support::MakePng(3, 2, 0x11223344);
  const auto image = DecodeImage(png.data(), png.size(), 4096);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  ASSERT_EQ(image->rgba.size(), 3u * 2 * 4);
  EXPECT_EQ(image->rgba[0], 0x11);
  EXPECT_EQ(image->rgba[1], 0x22);
  EXPECT_EQ(image->rgba[2], 0x33);
  EXPECT_EQ(image->rgba[3], 0x44);

  const auto jpeg = testing_support::MakeJpeg(17, 9);
  const auto size = engine::PeekImageSize(jpeg.data(), jpeg.size());
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 17);
  EXPECT_EQ(size->height, 9);
  const auto decoded = DecodeImage(jpeg.data(), jpeg.size(), 4096);
  ASSERT_TRUE(decoded);
  // JPEG carries no alpha, so the decoder has to fill it in as opaque.
  EXPECT_EQ(decoded->rgba[3], 0xff);
}

TEST(Picture, RefusesOversizedDamagedAndForeignBytes) {
  const auto wide = testing_support::MakePng(4097, 1);
  auto png = testing_support::MakePng(8, 8);
  auto cut = png;
  // Takes away the 12-byte closing IEND chunk and the last 8 bytes of the chunk before it.
  cut.resize(cut.size() - 20);
  const std::string text = "<html>not found</html>";
  const std::vector<uint8_t> html(text.begin(), text.end());
  auto gif = std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
  // A chunk after the header that claims nearly 2 GiB: the decoder would
  // checksum its way through it for seconds.
  auto huge = png;
  const uint8_t claim[] = {0x7f, 0xff, 0xff, 0x00, 't', 'E', 'X', 't', 'a', 'b'};
  // Offset 33 is the 8-byte signature plus the 25-byte IHDR chunk, so the claim stands where the
  // second chunk begins.
  huge.insert(huge.begin() + 33, std::begin(claim), std::end(claim));

  const struct {
    const char* what;
    const std::vector<uint8_t>& bytes;
    const char* reason;
  } cases[] = {
      {"too wide", wide, "more than 4096 on a side"},
      {"cut short", cut, "chunks do not fit"},
      {"a chunk claiming 2 GiB", huge, "chunks do not fit"},
      {"html", html, "not a PNG or JPEG"},
      {"gif", gif, "not a PNG or JPEG"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), 4096, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  // The same 4097-wide picture decodes under a higher limit, so only its size was refused above.
  EXPECT_TRUE(DecodeImage(wide.data(), wide.size(), 8192));
}

}  // namespace
