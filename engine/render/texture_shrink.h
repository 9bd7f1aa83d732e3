// Smaller copies of large pictures for a renderer that draws them at half
// their size or less: a background or skyline made for the largest screens
// is uploaded at the size a small window shows it, which cuts its texture
// memory by four and looks the same (drawing it shrunk would skip texels
// anyway).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/io/image.h"

namespace engine {

/// Pictures of fewer pixels than this are always uploaded whole: they cost
/// little, and sprites that grow as they animate would be made again and again.
constexpr int64_t kShrinkMinPixels = 1024 * 1024;

/// How much smaller an upload of a picture may be when it is drawn with
/// `texelsAcross` and `texelsDown` of its pixels to a screen pixel: 2 when
/// that leaves a texel for every screen pixel, 1 otherwise (a larger factor
/// would have a picture drawn small for a moment, as it fades in, uploaded
/// again and again as it grows).
int ShrinkFactor(float texelsAcross, float texelsDown);

/// `pixels` (0xAARRGGBB, `size`, rows from the top) shrunk by `factor`
/// (the result is size / factor, rounded down, at least 1 x 1): each pixel
/// the average of the block it covers, its colour weighted by alpha so that
/// transparent pixels do not darken edges.
std::vector<uint32_t> ShrinkPixels(const uint32_t* pixels, ImageSize size, int factor, ImageSize* shrunk);

}  // namespace engine
