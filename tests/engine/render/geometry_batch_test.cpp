// Quads queued in the batch reach the picture as they were drawn, even when
// their texture is freed or rewritten before the batch is flushed; opaque
// pictures and plain colours, drawn by cheaper means, look as blended ones,
// and so do the copies a software window draws scaled, tinted and turned
// pictures from.
#include "engine/render/geometry_batch.h"

#include <gtest/gtest.h>

#include <SDL.h>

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

/// A hidden window drawn by SDL's software renderer, on the dummy video driver.
struct SoftwareWindow {
  SoftwareWindow() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("batch", 0, 0, 48, 48, SDL_WINDOW_HIDDEN);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  ~SoftwareWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  Color PixelAt(int x, int y) const {
    const SDL_Rect one{x, y, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return engine::Texture::Unpack(pixel);
  }
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
};

/// 4 x 4 pixels: red top-left, blue top-right, a green bottom half.
std::shared_ptr<engine::Texture> Quarters() {
  auto t = engine::Texture::Create(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) t->SetPixel(x, y, y >= 2 ? kGreen : x < 2 ? kRed : Color::Rgba8(0, 0, 255, 255));
  t->Apply();
  return t;
}

struct Drawn {
  std::vector<Color> seen;  // at the middle of each quarter of each square
  size_t residentBytes;     // the textures' bytes with the batch still alive
};

/// Draws `picture` frame after frame as three 16-pixel squares: scaled up
/// upright and tinted, turned a quarter clockwise, and mirrored.
template <typename Pixels>
Drawn DrawFrames(SDL_Renderer* renderer, const Pixels& pixels, const engine::Texture& picture) {
  engine::SdlTextures textures(renderer);
  engine::GeometryBatch batch(renderer, textures);
  using engine::Vec2;
  for (int frame = 0; frame < 3; ++frame) {
    SDL_SetRenderDrawColor(renderer, 30, 30, 30, 255);
    SDL_RenderClear(renderer);
    batch.Draw(picture, {Vec2{0, 0}, {16, 0}, {16, 16}, {0, 16}}, {0, 0, 1, 1}, Color{1, 1, 0.5f, 0.75f});
    batch.Draw(picture, {Vec2{40, 0}, {40, 16}, {24, 16}, {24, 0}}, {0, 0, 1, 1}, Color::White());
    batch.Draw(picture, {Vec2{16, 32}, {0, 32}, {0, 48}, {16, 48}}, {0, 0, 1, 1}, Color::White());
    batch.EndFrame();
  }
  Drawn drawn{{}, engine::Texture::ResidentBytes()};
  for (Vec2 square : {Vec2{0, 0}, Vec2{24, 0}, Vec2{0, 32}})
    for (int dy : {4, 12})
      for (int dx : {4, 12})
        drawn.seen.push_back(pixels.PixelAt(static_cast<int>(square.x) + dx, static_cast<int>(square.y) + dy));
  return drawn;
}

TEST(GeometryBatchInASoftwareWindow, ScaledTintedAndTurnedPicturesLookAsDrawnQuadByQuad) {
  SoftwareWindow window;
  if (!window.renderer) GTEST_SKIP() << "no dummy video: " << SDL_GetError();
  engine::OffscreenTarget offscreen(48, 48);  // draws every quad as SDL does
  const auto inWindow = Quarters(), offscreenPicture = Quarters();
  const Drawn direct = DrawFrames(offscreen.renderer(), offscreen, *offscreenPicture);
  const Drawn copied = DrawFrames(window.renderer, window, *inWindow);
  const std::vector<Color>& seen = copied.seen;
  const std::vector<Color>& expected = direct.seen;
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(seen[i].r, expected[i].r, 0.02f);
    EXPECT_NEAR(seen[i].g, expected[i].g, 0.02f);
    EXPECT_NEAR(seen[i].b, expected[i].b, 0.02f);
  }
  // The turned square shows red at its top-right, as a quarter turn should.
  EXPECT_NEAR(seen[5].r, 1, 0.02f);
  // The window drew from copies: the tinted square's, and one that the turned
  // and the mirrored squares share (besides its own upload of the picture).
  EXPECT_EQ(copied.residentBytes, direct.residentBytes + 4 * 4 * 4 + 2 * 16 * 16 * 4);
}

TEST(GeometryBatchInASoftwareWindow, APictureRewrittenAfterItsCopyWasMadeShowsItsNewPixels) {
  SoftwareWindow window;
  if (!window.renderer) GTEST_SKIP() << "no dummy video: " << SDL_GetError();
  engine::SdlTextures textures(window.renderer);
  engine::GeometryBatch batch(window.renderer, textures);
  const auto picture = Solid(kRed);
  const engine::Quad square = {engine::Vec2{0, 0}, {16, 0}, {16, 16}, {0, 16}};
  for (int frame = 0; frame < 3; ++frame) {
    batch.Draw(*picture, square, {0, 0, 1, 1}, Color::White());
    batch.EndFrame();
  }
  picture->Fill(kGreen);
  picture->Apply();
  batch.Draw(*picture, square, {0, 0, 1, 1}, Color::White());
  batch.EndFrame();
  const Color p = window.PixelAt(8, 8);
  EXPECT_NEAR(p.g, 1, 0.02f);
  EXPECT_NEAR(p.r, 0, 0.02f);
}

TEST(GeometryBatchInASoftwareWindow, TheClearIsLeftOutOnlyUnderABackgroundThatCoversTheFrame) {
  SoftwareWindow window;
  if (!window.renderer) GTEST_SKIP() << "no dummy video: " << SDL_GetError();
  testing_support::TempDir dir;
  const auto background = PictureFile(dir, "background.jpg", testing_support::MakeJpeg(8, 8));  // 0x336699
  engine::SdlTextures textures(window.renderer);
  engine::GeometryBatch batch(window.renderer, textures);
  const auto frame = [&](float right) {
    batch.Clear({255, 0, 0, 255});
    batch.Draw(*background, {engine::Vec2{0, 0}, {right, 0}, {right, 48}, {0, 48}}, {0, 0, 1, 1}, Color::White());
    batch.EndFrame();
  };
  for (int i = 0; i < 3; ++i) frame(48);  // drawn from its copy by now
  EXPECT_TRUE(background->opaque());
  EXPECT_NEAR(window.PixelAt(40, 40).b, 0x99 / 255.0f, 0.05f);
  for (int i = 0; i < 2; ++i) frame(24);  // both widths have copies now
  frame(48);
  frame(24);
  EXPECT_NEAR(window.PixelAt(40, 40).r, 1, 0.02f);  // cleared, not the last frame's background
  EXPECT_NEAR(window.PixelAt(8, 40).b, 0x99 / 255.0f, 0.05f);
}

}  // namespace
