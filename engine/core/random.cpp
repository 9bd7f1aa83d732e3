#include "engine/core/random.h"

namespace engine {

// Draws are computed by hand rather than with std::uniform_*_distribution,
// whose results differ between standard libraries: a seed must replay the
// same game on every build.
int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Rejection sampling removes the modulo bias.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t bits;
  do bits = engine_(); while (bits >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(bits % span));
}

float Random::Range(float min, float max) {
  // 24 random bits over [0, 2^24] inclusive give every float step of [0, 1].
  const uint64_t bits = engine_() % ((1u << 24) + 1);
  const float t = static_cast<float>(bits) / static_cast<float>(1u << 24);
  return min + (max - min) * t;
}

}  // namespace engine
