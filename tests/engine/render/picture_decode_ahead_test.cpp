// Pictures decoded ahead on the worker reach the textures of their files
// once, with the pixels the textures would have decoded themselves.
#include "engine/render/picture_decode_ahead.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/texture.h"
#include "tests/support/picture_files.h"
#include "tests/support/temp_dir.h"

namespace {

void Write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

TEST(PictureDecodeAhead, ListedPicturesAreTakenOnceWithTheirPixels) {
  testing_support::TempDir dir;
  Write(dir / "sky.jpg", testing_support::MakeJpeg(8, 4));
  Write(dir / "logo.png", testing_support::MakePng(3, 2, 0x11223380));
  Write(dir / "broken.png", {0x89, 'P', 'N', 'G'});
  auto ahead = std::make_shared<engine::PictureDecodeAhead>(
      dir.path(), [] { return std::vector<std::filesystem::path>{"sky.jpg", "./logo.png", "broken.png", "gone.png"}; });

  EXPECT_TRUE(ahead->Lists(dir / "logo.png"));
  EXPECT_FALSE(ahead->Lists(dir / "other.png"));
  const auto sky = ahead->Take(dir / "sky.jpg");
  ASSERT_TRUE(sky);
  EXPECT_EQ(sky->size.width, 8);
  EXPECT_EQ(sky->size.height, 4);
  EXPECT_TRUE(sky->opaque);
  EXPECT_FALSE(ahead->Take(dir / "sky.jpg")) << "each picture is taken once";
  EXPECT_FALSE(ahead->Take(dir / "broken.png"));
  EXPECT_FALSE(ahead->Take(dir / "gone.png"));

  // A texture of a listed file takes its pixels; one decoding the file itself gets the same.
  engine::Texture taken(dir / "logo.png", 3, 2, "logo");
  taken.DecodeFrom(ahead);
  const engine::Texture decoded(dir / "logo.png", 3, 2, "logo");
  EXPECT_EQ(taken.pixels()[5], decoded.pixels()[5]);
  EXPECT_EQ(taken.GetPixel(1, 1).a, 128.0f / 255.0f);
  EXPECT_FALSE(taken.opaque());
  EXPECT_FALSE(ahead->Take(dir / "logo.png")) << "the texture took it";
}

}  // namespace
