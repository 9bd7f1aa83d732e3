// Pictures decoded ahead on the worker reach the textures of their files
// once, with the pixels the textures would have decoded themselves.
#include "engine/render/picture_decode_ahead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/render/texture.h"
#include "engine/render/texture_shrink.h"
#include "tests/support/picture_files.h"
#include "tests/support/temp_dir.h"

namespace {

void Write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

/// Waits (bounded) until the worker has decoded `file`: a Take before that
/// would leave the picture to its texture.
bool WaitReady(engine::PictureDecodeAhead& ahead, const std::filesystem::path& file) {
  for (int i = 0; i < 2000 && !ahead.Ready(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return ahead.Ready(file);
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
  ASSERT_TRUE(WaitReady(*ahead, dir / "sky.jpg"));
  const auto sky = ahead->Take(dir / "sky.jpg");
  ASSERT_TRUE(sky);
  EXPECT_EQ(sky->size.width, 8);
  EXPECT_EQ(sky->size.height, 4);
  EXPECT_TRUE(sky->opaque);
  EXPECT_TRUE(sky->half.empty()) << "a small picture is always uploaded whole";
  EXPECT_FALSE(ahead->Take(dir / "sky.jpg")) << "each picture is taken once";
  EXPECT_FALSE(ahead->Add(dir / "sky.jpg")) << "nor decoded again once taken";
  ASSERT_TRUE(WaitReady(*ahead, dir / "broken.png"));
  EXPECT_FALSE(ahead->Take(dir / "broken.png"));
  EXPECT_FALSE(ahead->Take(dir / "gone.png"));

  // A texture of a listed file takes its pixels; one decoding the file itself gets the same.
  ASSERT_TRUE(WaitReady(*ahead, dir / "logo.png"));
  engine::Texture taken(dir / "logo.png", 3, 2, "logo");
  taken.DecodeFrom(ahead);
  const engine::Texture decoded(dir / "logo.png", 3, 2, "logo");
  EXPECT_EQ(taken.pixels()[5], decoded.pixels()[5]);
  EXPECT_EQ(taken.GetPixel(1, 1).a, 128.0f / 255.0f);
  EXPECT_FALSE(taken.opaque());
  EXPECT_FALSE(ahead->Take(dir / "logo.png")) << "the texture took it";
}

TEST(PictureDecodeAhead, PicturesAskedForLaterArriveWithTheirHalfSizeCopy) {
  testing_support::TempDir dir;
  const int side = 1024;  // large enough to be uploaded shrunk
  Write(dir / "far.png", testing_support::MakePng(side, side, 0x3366cc80));
  auto ahead = std::make_shared<engine::PictureDecodeAhead>(dir.path(), nullptr);
  auto texture = std::make_shared<engine::Texture>(dir / "far.png", side, side, "far");
  texture->DecodeFrom(ahead);
  EXPECT_FALSE(ahead->Lists(dir / "far.png"));

  ASSERT_TRUE(texture->DecodeAhead());
  ASSERT_TRUE(WaitReady(*ahead, dir / "far.png"));
  const engine::Texture& read = *texture;  // reading leaves the pixels the file's
  engine::ImageSize size;
  std::vector<uint32_t> scratch;
  const uint32_t* half = read.ShrunkPixels(2, &size, scratch);
  EXPECT_TRUE(scratch.empty()) << "the frame shrinks nothing itself";
  EXPECT_EQ(size.width, side / 2);
  EXPECT_EQ(size.height, side / 2);
  engine::ImageSize expectedSize;
  const auto expected = engine::ShrinkPixels(read.pixels(), {side, side}, 2, &expectedSize);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), half));
  EXPECT_FALSE(texture->DecodeAhead()) << "decoded: nothing more to ask";

  // Written pixels are no longer the picture the copy was made of.
  texture->SetPixel(0, 0, engine::Color::Black());
  scratch.clear();
  texture->ShrunkPixels(2, &size, scratch);
  EXPECT_FALSE(scratch.empty());
}

}  // namespace
