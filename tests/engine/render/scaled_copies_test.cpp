// Which quads get a ready-made copy and where it goes; a copy is made on the
// second ask, holds the picture scaled and tinted as SDL would draw it, is
// counted in the texture bytes, and goes when its source changes, when it is
// unused for a while, or when it would not fit the budget.
#include "engine/render/scaled_copies.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/texture.h"

namespace {

using engine::Quad;
using engine::ScaledCopies;
using engine::Vec2;

constexpr SDL_Color kWhite{255, 255, 255, 255};

TEST(ScaledCopies, PlacesUprightQuadsThatAreScaledOrTinted) {
  struct Case {
    const char* what;
    Quad corners;
    engine::Rect uv;
    SDL_Color tint;
    bool placed;
    SDL_Rect area, screen;
  };
  // The corners run top-left, top-right, bottom-right, bottom-left. This quad is 16 x 16, so the 8
  // x 8 picture below is doubled, and its left edge lies off the pixel grid: 1.7 becomes 1 in the
  // expected screen rectangle while the width stays 16.
  const Quad twice = {Vec2{1.7f, 2}, {17.7f, 2}, {17.7f, 18}, {1.7f, 18}};
  const Quad same = {Vec2{3, 4}, {11, 4}, {11, 12}, {3, 12}};
  const Case cases[] = {
      {"scaled, truncated as SDL places it", twice, {0, 0, 1, 1}, kWhite, true, {0, 0, 8, 8}, {1, 2, 16, 16}},
      {"part of the picture", twice, {0.5f, 0, 0.5f, 1}, kWhite, true, {4, 0, 4, 8}, {1, 2, 16, 16}},
      {"drawn 1:1 and untinted", same, {0, 0, 1, 1}, kWhite, false, {}, {}},
      {"drawn 1:1 but tinted", same, {0, 0, 1, 1}, {255, 0, 0, 128}, true, {0, 0, 8, 8}, {3, 4, 8, 8}},
      {"uv outside the picture", twice, {-0.5f, 0, 1, 1}, kWhite, false, {}, {}},
      {"empty uv", twice, {0, 0, 0, 1}, kWhite, false, {}, {}},
      {"mirrored", {Vec2{17, 2}, {1, 2}, {1, 18}, {17, 18}}, {0, 0, 1, 1}, kWhite, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The uv is x, y, width, height in fractions of the picture, and the area is the same
    // rectangle in texels: {0.5, 0, 0.5, 1} of an 8 x 8 picture is {4, 0, 4, 8}.
    const auto p = ScaledCopies::Place(c.corners, c.uv, 8, 8, c.tint);
    ASSERT_EQ(p.has_value(), c.placed);
    // A refused case has no placement to read; its empty rectangles in the table are fillers.
    if (!p) continue;
    EXPECT_TRUE(SDL_RectEquals(&p->area, &c.area));
    EXPECT_TRUE(SDL_RectEquals(&p->screen, &c.screen));
  }
}

TEST(ScaledCopies, PlacesTurnedAndMirroredRectanglesAroundTheirCentre) {
  struct Case {
    const char* what;
    Quad corners;
    bool placed;
    double degrees;
    SDL_RendererFlip flip;
  };
  // A 16 x 8 rectangle centred on (20, 30), its picture's top-left corner first.
  const Case cases[] = {
      {"a quarter turn clockwise", {Vec2{24, 22}, {24, 38}, {16, 38}, {16, 22}}, true, 90, SDL_FLIP_NONE},
      {"mirrored left to right", {Vec2{28, 26}, {12, 26}, {12, 34}, {28, 34}}, true, 180, SDL_FLIP_VERTICAL},
      {"upright", {Vec2{12, 26}, {28, 26}, {28, 34}, {12, 34}}, false, 0, SDL_FLIP_NONE},
      {"skewed", {Vec2{12, 26}, {28, 26}, {32, 34}, {16, 34}}, false, 0, SDL_FLIP_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The angle follows the picture's top edge, from the first corner to the second. For the
    // quarter turn it runs from (24, 22) down to (24, 38), which is 90 degrees clockwise with y
    // pointing down. For the mirrored case it runs right to left, 180 degrees; that alone would
    // also put the picture upside down, so a vertical flip goes with it.
    const auto t = ScaledCopies::PlaceTurned(c.corners, {0, 0, 1, 1}, 4, 2);
    ASSERT_EQ(t.has_value(), c.placed);
    if (!t) continue;
    EXPECT_NEAR(t->degrees, c.degrees, 1e-3);
    EXPECT_EQ(t->flip, c.flip);
    // The rectangle is the one before turning, around the same centre, as SDL's rotated copy
    // expects. The quarter-turned quad covers 8 x 16 pixels on screen, yet its rectangle is still
    // 16 x 8.
    EXPECT_FLOAT_EQ(t->screen.w, 16);
    EXPECT_FLOAT_EQ(t->screen.h, 8);
    EXPECT_FLOAT_EQ(t->screen.x + t->screen.w / 2, 20);
    EXPECT_FLOAT_EQ(t->screen.y + t->screen.h / 2, 30);
  }
}

/// A software renderer on a picture in memory, with a 4 x 4 source: its top
/// half red, its bottom half half-transparent blue.
struct Canvas {
  Canvas() {
    // The software renderer draws straight into this surface, so the tests need no window and can
    // read the result from memory.
    surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    source = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    std::vector<Uint32> pixels(16, 0xffff0000);
    // Elements 8 to 15 are the two lower rows of four. The pitch given to the upload below is 16
    // bytes: four pixels of four bytes.
    for (int i = 8; i < 16; ++i) pixels[static_cast<size_t>(i)] = 0x800000ff;
    SDL_UpdateTexture(source, nullptr, pixels.data(), 16);
    SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
  }
  ~Canvas() {
    // The order matters: a texture belongs to its renderer, and the renderer draws into the
    // surface, so each goes before what it depends on.
    SDL_DestroyTexture(source);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Clear() {
    // An opaque background with three different channel values lets a wrong alpha or tint show up
    // in the blended result.
    SDL_SetRenderDrawColor(renderer, 40, 80, 120, 255);
    SDL_RenderClear(renderer);
  }
  std::vector<Uint32> Pixels() {
    // SDL may still hold queued draw commands; without the flush the surface could lack the latest
    // ones.
    SDL_RenderFlush(renderer);
    const auto* p = static_cast<const Uint32*>(surface->pixels);
    return {p, p + 32 * 32};
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  SDL_Texture* source;
};

// Gives the largest difference in any colour channel at any pixel. Alpha is left out, and `b` must
// hold at least as many pixels as `a`.
int MostApart(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  int most = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int shift : {0, 8, 16})
      most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xff) - static_cast<int>((b[i] >> shift) & 0xff)));
  return most;
}

TEST(ScaledCopies, ACopyDrawnAsItIsLooksAsTheSourceDrawnScaledAndTinted) {
  Canvas c;
  const SDL_Rect area{0, 0, 4, 4}, where{5, 3, 24, 24};
  const SDL_Color tint{255, 128, 200, 160};
  c.Clear();
  // These settings serve twice: they tint the direct draw, and they are the state that Get must
  // leave in place, checked at the end.
  SDL_SetTextureColorMod(c.source, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(c.source, tint.a);
  SDL_RenderCopy(c.renderer, c.source, &area, &where);
  const std::vector<Uint32> direct = c.Pixels();

  // Declared after the canvas, so it is destroyed first, while the renderer is still alive.
  ScaledCopies copies(c.renderer);
  EXPECT_EQ(copies.Get(c.source, area, 24, 24, tint).texture, nullptr);  // asked once: not yet
  const ScaledCopies::Copy made = copies.Get(c.source, area, 24, 24, tint);
  ASSERT_NE(made.texture, nullptr);
  EXPECT_TRUE(made.tinted);
  SDL_Texture* copy = made.texture;
  c.Clear();
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  // Drawn at its own size of 24 x 24 and with no colour or alpha set on it, since the tint is
  // already in its pixels.
  SDL_RenderCopy(c.renderer, copy, nullptr, &where);
  // Two steps of 255 are allowed because the copy's pixels are rounded once when it is made and
  // again when it is blended.
  EXPECT_LE(MostApart(direct, c.Pixels()), 2);
  // The source's own draw state is left as it was.
  Uint8 r = 0, a = 0;
  // The starting values differ from the expected ones, so a query that fails cannot pass for a
  // match.
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureColorMod(c.source, &r, nullptr, nullptr);
  SDL_GetTextureAlphaMod(c.source, &a);
  SDL_GetTextureBlendMode(c.source, &blend);
  EXPECT_EQ(r, tint.r);
  EXPECT_EQ(a, tint.a);
  EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
}

TEST(ScaledCopies, CopiesGoWithTheirSourceOrWhenUnusedAndAreCountedWhileTheyLive) {
  Canvas c;
  const SDL_Rect area{0, 0, 4, 4};
  ScaledCopies copies(c.renderer);
  // The count is shared by all textures, so the test compares with this starting value and not
  // with zero.
  const size_t before = engine::Texture::ResidentBytes();
  // Asks are counted for each size apart: these two calls are the first for 10 x 20 and for 8 x 8,
  // and the next two are the second.
  copies.Get(c.source, area, 10, 20, kWhite);
  copies.Get(c.source, area, 8, 8, kWhite);
  ASSERT_NE(copies.Get(c.source, area, 10, 20, kWhite).texture, nullptr);
  ASSERT_NE(copies.Get(c.source, area, 8, 8, kWhite).texture, nullptr);
  EXPECT_EQ(copies.copies(), 2);
  EXPECT_EQ(engine::Texture::ResidentBytes(), before + (10 * 20 + 8 * 8) * 4);

  copies.Forget(c.source);  // rewritten or freed: its copies are stale
  EXPECT_EQ(copies.copies(), 0);
  EXPECT_EQ(engine::Texture::ResidentBytes(), before);
  // Forgetting also drops the count of asks, so the same size starts again from its first.
  EXPECT_EQ(copies.Get(c.source, area, 8, 8, kWhite).texture, nullptr);

  ASSERT_NE(copies.Get(c.source, area, 8, 8, kWhite).texture, nullptr);
  for (uint64_t i = 0; i < 3 * ScaledCopies::kKeepFrames; ++i) {
    copies.Get(c.source, area, 8, 8, kWhite);  // drawn every frame: kept
    copies.EndFrame();
  }
  EXPECT_EQ(copies.copies(), 1);
  for (uint64_t i = 0; i <= ScaledCopies::kKeepFrames; ++i) copies.EndFrame();
  EXPECT_EQ(copies.copies(), 0);
  EXPECT_EQ(engine::Texture::ResidentBytes(), before);
}

TEST(ScaledCopies, NoCopyIsMadePastTheBudget) {
  Canvas c;
  const SDL_Rect area{0, 0, 4, 4};
  ScaledCopies copies(c.renderer);
  // The smallest whole side whose square, at four bytes a pixel, exceeds the budget. With a budget
  // of 4,000,000 bytes the root is 1000, the side 1001 and the copy 4,008,004 bytes.
  const int side = static_cast<int>(std::sqrt(ScaledCopies::kBudgetBytes / 4.0)) + 1;
  // Three asks, so a refusal cannot be put down to the rule of the second ask.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(copies.Get(c.source, area, side, side, kWhite).texture, nullptr);
  EXPECT_EQ(copies.bytes(), 0);
}

TEST(ScaledCopies, ASizeThatChangesEveryFrameGetsNoCopyAndAFadeDrawsFromTheUntintedOne) {
  Canvas c;
  const SDL_Rect area{0, 0, 4, 4};
  ScaledCopies copies(c.renderer);
  for (int frame = 0; frame < 10; ++frame) {
    // Sizes 10 to 19 are asked for once each, so none reaches its second ask.
    EXPECT_EQ(copies.Get(c.source, area, 10 + frame, 10 + frame, kWhite).texture, nullptr);  // growing
    const ScaledCopies::Copy faded =
        copies.Get(c.source, area, 8, 8, {255, 255, 255, static_cast<Uint8>(250 - 10 * frame)});
    // The alpha goes from 250 down to 160 and differs each frame, yet the asks add up because they
    // count towards one untinted 8 x 8 copy: frame 0 is the first ask, frame 1 the second.
    EXPECT_EQ(faded.texture != nullptr, frame > 0);
    EXPECT_FALSE(faded.tinted);  // the fade's alpha is applied as it is drawn
    copies.EndFrame();
  }
  EXPECT_EQ(copies.copies(), 1);
}

}  // namespace
