/*
 * Shrinks a picture by averaging blocks of pixels, with colours weighted by alpha so that
 * transparent pixels do not tint the result.
 */
#include "engine/render/texture_shrink.h"

#include <algorithm>

namespace engine {
// The smaller ratio decides, so 3 texels across and 1.5 down give 1.
int ShrinkFactor(float texelsAcross, float texelsDown) {
  return std::min(texelsAcross, texelsDown) >= 2 ? 2 : 1;  // 1 also when they are not a number
}

std::vector<uint32_t> ShrinkPixels(const uint32_t* pixels, ImageSize size, int factor, ImageSize* shrunk) {
  const int w = std::max(1, size.width / std::max(factor, 1));
  const int h = std::max(1, size.height / std::max(factor, 1));
  std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    // The block of source rows and columns this pixel covers (the last
    // blocks take the rows and columns a rounded-down size leaves over).
    const int y0 = y * size.height / h, y1 = (y + 1) * size.height / h;
    for (int x = 0; x < w; ++x) {
      // Blocks meet without gap or overlap: width 5 at factor 2 gives two blocks, columns 0-1 and
      // 2-4.
      const int x0 = x * size.width / w, x1 = (x + 1) * size.width / w;
      uint64_t a = 0, r = 0, g = 0, b = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const uint32_t p = pixels[static_cast<size_t>(sy) * static_cast<size_t>(size.width) + static_cast<size_t>(sx)];
          const uint64_t alpha = p >> 24;
          a += alpha;
          r += (p >> 16 & 255) * alpha;
          g += (p >> 8 & 255) * alpha;
          b += (p & 255) * alpha;
        }
      const uint64_t count = static_cast<uint64_t>(x1 - x0) * static_cast<uint64_t>(y1 - y0);
      uint32_t value = 0;
      // Alpha is averaged over the pixel count, colours over the alpha sum, both rounded. Opaque
      // red beside a clear pixel gives alpha 128 and red still 255. A fully clear block stays 0,
      // which also avoids dividing by zero.
      if (a > 0)
        value = static_cast<uint32_t>((a + count / 2) / count) << 24 | static_cast<uint32_t>((r + a / 2) / a) << 16 |
                static_cast<uint32_t>((g + a / 2) / a) << 8 | static_cast<uint32_t>((b + a / 2) / a);
      out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = value;
    }
  }
  if (shrunk) *shrunk = {w, h};
  return out;
}

}  // namespace engine
