// Random 128-bit identifiers (version 4 UUIDs), drawn from the scene's
// generator so that a seeded run draws the same ones.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace engine {

class Random;

struct Guid {
  uint64_t high = 0;
  uint64_t low = 0;

  static Guid NewGuid(Random& random);
  /// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower-case hexadecimal.
  std::string ToString() const;
  auto operator<=>(const Guid&) const = default;
};

}  // namespace engine
