// Smaller copies of pictures for a renderer whose screen has fewer pixels
// than the picture: a background made for the largest screens is uploaded
// at the size a small window can show, which cuts its texture memory by the
// square of the factor and looks the same (drawing it shrunk would skip
// texels anyway).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/io/image.h"

namespace engine {

/// How much smaller than `picture` an upload may be for a screen of
/// `screen` pixels: the largest whole factor that still leaves more texels
/// than screen pixels, with a margin for pictures drawn a little larger
/// than the screen, along both sides; 1 for pictures no larger than that.
int ShrinkFactor(ImageSize picture, ImageSize screen);

/// `pixels` (0xAARRGGBB, `size`, rows from the top) shrunk by `factor`
/// (the result is size / factor, rounded down, at least 1 x 1): each pixel
/// the average of the block it covers, its colour weighted by alpha so that
/// transparent pixels do not darken edges.
std::vector<uint32_t> ShrinkPixels(const uint32_t* pixels, ImageSize size, int factor, ImageSize* shrunk);

}  // namespace engine
