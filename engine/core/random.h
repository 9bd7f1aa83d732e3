// The one seedable random generator. Every random draw of the game comes from
// the scene's generator, so a seed and an input script replay the same game.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}

  void Seed(uint64_t seed) { engine_.seed(seed); }
  /// An integer from min to max, max excluded; min when the range is empty.
  int Range(int min, int maxExclusive);
  /// A float from min to max, both included.
  float Range(float min, float max);
  /// A float from 0 to 1, both included.
  float Value() { return Range(0.0f, 1.0f); }
  uint64_t NextBits() { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
