/*
 * Makes an identifier from two 64-bit draws and writes it as hexadecimal text.
 */
#include "engine/util/guid.h"

#include "engine/core/random.h"

namespace engine {

Guid Guid::NewGuid(Random& random) {
  // Braces evaluate left to right, so high always takes the first draw.
  Guid g{random.NextBits(), random.NextBits()};
  g.high = (g.high & ~0xf000ull) | 0x4000ull;                      // version 4
  g.low = (g.low & 0x3fffffffffffffffull) | 0x8000000000000000ull;  // RFC 4122 variant
  return g;
}

std::string Guid::ToString() const {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
    const uint64_t word = i < 16 ? high : low;
    // Digit 0 shifts by 60 and digit 15 by 0; digit 16 starts again at the top of low.
    out += kHex[(word >> (60 - 4 * (i % 16))) & 0xf];
  }
  return out;
}

}  // namespace engine
