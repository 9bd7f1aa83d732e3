// Quads queued in the batch reach the picture as they were drawn, even when
// their texture is freed or rewritten before the batch is flushed.
#include "engine/render/geometry_batch.h"

#include <gtest/gtest.h>

#include "engine/render/offscreen_target.h"

namespace {

using engine::Color;

const Color kRed = Color::Rgba8(255, 0, 0, 255);
const Color kGreen = Color::Rgba8(0, 255, 0, 255);

struct Batch {
  engine::OffscreenTarget target{16, 8};
  engine::SdlTextures textures{target.renderer()};
  engine::GeometryBatch batch{target.renderer(), textures};

  /// An 8-pixel square of `texture` with its left edge at `x`.
  void Square(const engine::Texture& texture, float x) {
    batch.Draw(texture, {engine::Vec2{x, 0}, {x + 8, 0}, {x + 8, 8}, {x, 8}}, {0, 0, 1, 1}, Color::White());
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

}  // namespace
