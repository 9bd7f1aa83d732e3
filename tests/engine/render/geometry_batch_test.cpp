// Quads queued in the batch reach the picture as they were drawn, even when
// their texture is freed or rewritten before the batch is flushed; opaque
// pictures and plain colours, drawn by cheaper means, look as blended ones.
#include "engine/render/geometry_batch.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/offscreen_target.h"
#include "tests/support/picture_files.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Color;

const Color kRed = Color::Rgba8(255, 0, 0, 255);
const Color kGreen = Color::Rgba8(0, 255, 0, 255);

struct Batch {
  explicit Batch(int width = 16) : target(width, 8) {}
  engine::OffscreenTarget target;
  engine::SdlTextures textures{target.renderer()};
  engine::GeometryBatch batch{target.renderer(), textures};

  /// An 8-pixel square of `texture` with its left edge at `x`.
  void Square(const engine::Texture& texture, float x) {
    batch.Draw(texture, {engine::Vec2{x, 0}, {x + 8, 0}, {x + 8, 8}, {x, 8}}, {0, 0, 1, 1}, Color::White());
  }
  void Square(const engine::Texture& texture, float x, Color color) {
    batch.Draw(texture, {engine::Vec2{x, 0}, {x + 8, 0}, {x + 8, 8}, {x, 8}}, {0, 0, 1, 1}, color);
  }
  /// Whether the square at `x` shows `c`.
  bool Shows(float x, Color c) const {
    const Color p = target.PixelAt(static_cast<int>(x) + 4, 4);
    return std::abs(p.r - c.r) < 0.05f && std::abs(p.g - c.g) < 0.05f && std::abs(p.b - c.b) < 0.05f;
  }
};

std::shared_ptr<engine::Texture> Solid(Color c) {
  auto t = engine::Texture::Create(2, 2);
  t->Fill(c);
  t->Apply();
  return t;
}

TEST(GeometryBatch, QuadsQueuedBeforeTheirTextureIsFreedAreStillDrawn) {
  Batch b;
  auto red = Solid(kRed);  // a text rasterised anew drops its old texture like this
  b.Square(*red, 0);
  red.reset();
  const auto green = Solid(kGreen);
  b.Square(*green, 8);
  b.batch.Flush();
  EXPECT_TRUE(b.Shows(0, kRed));
  EXPECT_TRUE(b.Shows(8, kGreen));
}

TEST(GeometryBatch, QuadsQueuedBeforeAPixelChangeKeepTheOldPixels) {
  Batch b;
  const auto texture = Solid(kRed);
  b.Square(*texture, 0);
  texture->Fill(kGreen);
  texture->Apply();
  b.Square(*texture, 8);
  b.batch.Flush();
  EXPECT_TRUE(b.Shows(0, kRed));
  EXPECT_TRUE(b.Shows(8, kGreen));
  EXPECT_EQ(b.batch.drawCalls(), 2);
}

/// A picture file of `bytes`, as the packed resources' textures are made.
std::shared_ptr<engine::Texture> PictureFile(const testing_support::TempDir& dir, const std::string& name,
                                             const std::vector<uint8_t>& bytes) {
  std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
  return std::make_shared<engine::Texture>(dir / name, 8, 8, name);
}

TEST(GeometryBatch, OpaquePicturesCoverAtFullAlphaAndBlendWhenFaded) {
  testing_support::TempDir dir;
  const auto opaque = PictureFile(dir, "opaque.jpg", testing_support::MakeJpeg(8, 8));  // 0x336699
  const auto withAlpha = PictureFile(dir, "alpha.png", testing_support::MakePng(8, 8, 0x00ff0080));
  Batch b(24);
  const auto red = Solid(kRed);
  for (float x : {0.0f, 8.0f, 16.0f}) b.Square(*red, x);
  b.Square(*opaque, 0, Color::White());
  b.Square(*opaque, 8, Color{1, 1, 1, 0.5f});
  b.Square(*withAlpha, 16, Color::White());
  b.batch.Flush();
  EXPECT_TRUE(opaque->opaque());
  EXPECT_FALSE(withAlpha->opaque());
  const Color blue = Color::Rgba8(0x33, 0x66, 0x99, 255);
  EXPECT_TRUE(b.Shows(0, blue));
  EXPECT_TRUE(b.Shows(8, Color{(1 + blue.r) / 2, blue.g / 2, blue.b / 2, 1}));
  EXPECT_TRUE(b.Shows(16, Color{0.5f, 0.5f, 0, 1}));
}

TEST(GeometryBatch, OnePixelTexturesMadeInCodeAreTintedFills) {
  Batch b;
  const auto red = Solid(kRed);
  const auto white = engine::Texture::Create(1, 1, "white");
  white->Fill(Color::White());
  white->Apply();
  const auto yellow = engine::Texture::Create(1, 1, "yellow");
  yellow->Fill(Color::Rgba8(255, 255, 0, 255));
  yellow->Apply();
  b.Square(*red, 0);
  b.Square(*red, 8);
  b.Square(*white, 0, Color{0, 1, 0, 0.5f});
  b.Square(*yellow, 8, Color{0, 0, 1, 1});  // the pixel's colour and the tint multiply
  b.batch.Flush();
  EXPECT_TRUE(b.Shows(0, Color{0.5f, 0.5f, 0, 1}));
  EXPECT_TRUE(b.Shows(8, Color{0, 0, 0, 1}));
}

}  // namespace
