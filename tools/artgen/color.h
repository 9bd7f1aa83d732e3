// Colours of the art and the one palette every family draws from, so that
// fruits, heroes, places and the interface read as one game.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;

  Rgba Mix(const Rgba& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
  }
  Rgba Lighter(double t) const { return Mix({1, 1, 1, a}, t); }
  Rgba Darker(double t) const { return Mix({0, 0, 0, a}, t); }
  Rgba WithAlpha(double alpha) const { return {r, g, b, alpha}; }
  std::array<double, 4> Array() const { return {r, g, b, a}; }
};

/// A colour from 0xRRGGBB.
constexpr Rgba Hex(std::uint32_t rgb, double alpha = 1) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

namespace palette {
// The outline is a deep warm navy rather than black: it keeps the cartoon
// contrast without looking dirty on bright colours.
constexpr Rgba outline = Hex(0x1d1430);
constexpr Rgba white = Hex(0xffffff);
constexpr Rgba shadow = Hex(0x000000, 0.35);

constexpr Rgba red = Hex(0xe8312f);
constexpr Rgba orange = Hex(0xff8a1c);
constexpr Rgba yellow = Hex(0xffd82a);
constexpr Rgba lime = Hex(0x9bd62c);
constexpr Rgba green = Hex(0x3fb53a);
constexpr Rgba darkGreen = Hex(0x1f7a2c);
constexpr Rgba cyan = Hex(0x38d3f2);
constexpr Rgba blue = Hex(0x2f7ce8);
constexpr Rgba purple = Hex(0x8a3fd1);
constexpr Rgba pink = Hex(0xff5c9a);
constexpr Rgba brown = Hex(0x8a5230);
constexpr Rgba cream = Hex(0xfff1c9);
constexpr Rgba gold = Hex(0xffc21a);
constexpr Rgba steel = Hex(0x9aa7b8);
constexpr Rgba charcoal = Hex(0x2b2b36);
constexpr Rgba ice = Hex(0x8fe6ff);
}  // namespace palette
