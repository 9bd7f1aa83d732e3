/*
 * Paints each picture by asking a shade function for the colour at every pixel. The shapes are
 * signed distances in pixels, which `Coverage` turns into soft edges; details are layered onto an
 * opaque body with `Over`, and the shape's own coverage becomes the alpha last. Row 0 takes the
 * top colour.
 */
#include "content/demo/demo_art.h"

#include <algorithm>
#include <cmath>

namespace demo {
namespace {

using engine::Clamp;
using engine::Color;
using engine::Lerp;

// Coverage of a pixel by a shape given as a signed distance (negative
// inside), for smooth edges.
float Coverage(float distance) { return Clamp(0.5f - distance, 0.0f, 1.0f); }

// Signed distance to a box centred on the origin: zero on the outline, negative inside. The box is
// shrunk by the radius, which is taken off again at the end to round the corners. With half sizes
// of 10 and a radius of 3, the point (10, 0) gives qx 3 and qy -7, so 3 + 0 - 3 = 0.
float RoundedBoxDistance(float x, float y, float halfW, float halfH, float radius) {
  const float qx = std::fabs(x) - halfW + radius, qy = std::fabs(y) - halfH + radius;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Blends with straight alpha, hence the division by the resulting alpha and the early return that
// avoids dividing by zero. White at alpha 0.5 over opaque black gives an opaque 0.5 grey.
Color Over(Color top, Color under) {
  const float a = top.a + under.a * (1 - top.a);
  if (a <= 0) return Color::Clear();
  auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

template <class Shade>
std::shared_ptr<engine::Texture> Paint(int w, int h, const char* name, Shade shade) {
  auto t = engine::Texture::Create(w, h, name);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
  t->Apply();
  return t;
}

}  // namespace

std::shared_ptr<engine::Texture> DrawOrb(int size) {
  // One pixel short of the border, so that the soft edge, half a pixel to either side, is not cut
  // off.
  const float r = static_cast<float>(size) / 2 - 1, c = static_cast<float>(size) / 2;
  return Paint(size, size, "orb", [=](float x, float y) {
    const float dx = x - c, dy = y - c, d = std::sqrt(dx * dx + dy * dy);
    const float inside = Coverage(d - r);
    if (inside <= 0) return Color::Clear();
    // Lit from the upper left; the rim darkens.
    const float hx = dx + r * 0.35f, hy = dy + r * 0.35f;
    const float highlight = Clamp(1 - std::sqrt(hx * hx + hy * hy) / (r * 0.6f), 0.0f, 1.0f);
    const float shade = Lerp(0.75f, 1.0f, Clamp(1 - d / r, 0.0f, 1.0f));
    Color body{shade, shade, shade, 1};
    body = Over(Color::White().WithAlpha(highlight * 0.8f), body);
    // Falls from 1 to 0 about three pixels inside the edge, so its complement paints a ring of
    // that width.
    const float rim = Coverage(d - (r - 3));
    body = Over(Color{0.15f, 0.15f, 0.2f, (1 - rim) * 0.9f}, body);
    return body.WithAlpha(inside);
  });
}

std::shared_ptr<engine::Texture> DrawTile(int size, Color top, Color bottom) {
  const float half = static_cast<float>(size) / 2;
  return Paint(size, size, "tile", [=](float x, float y) {
    const float d = RoundedBoxDistance(x - half, y - half, half - 1, half - 1, half * 0.3f);
    const float inside = Coverage(d);
    if (inside <= 0) return Color::Clear();
    Color fill = Lerp(top, bottom, y / static_cast<float>(size));
    // Strongest at the top edge and gone at 40 % of the height.
    const float gloss = y < half * 0.8f ? 0.18f * (1 - y / (half * 0.8f)) : 0;
    fill = Over(Color::White().WithAlpha(gloss), fill);
    const float outline = Coverage(d + 4);
    fill = Over(Color{0.08f, 0.08f, 0.12f, 1 - outline}, fill);
    return fill.WithAlpha(inside);
  });
}

std::shared_ptr<engine::Texture> DrawArrow(int width, int height, Color color) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  return Paint(width, height, "arrow", [=](float x, float y) {
    // A shaft on the left two thirds, a head on the right third.
    const float cy = h / 2, headStart = w * 0.55f;
    float d;
    if (x < headStart) {
      // The largest of the distances intersects the limits. At 160 by 96 the shaft starts at x =
      // 8, meets the head at 88 and reaches 15.36 to each side of the middle.
      d = std::max(std::fabs(y - cy) - h * 0.16f, std::max(w * 0.05f - x, x - headStart - 1));
    } else {
      const float t = (x - headStart) / (w * 0.95f - headStart);
      // The half height shrinks from 45 % of the picture at t = 0 to nothing at the tip. It is
      // measured vertically, so the outline is thinner along the slanted edges.
      d = std::max(std::fabs(y - cy) - (1 - t) * h * 0.45f, x - w * 0.95f);
    }
    const float inside = Coverage(d);
    if (inside <= 0) return Color::Clear();
    const float outline = Coverage(d + 3);
    Color fill = Lerp(color, Color{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1}, y / h);
    fill = Over(Color{0.05f, 0.05f, 0.08f, 1 - outline}, fill);
    return fill.WithAlpha(inside);
  });
}

std::shared_ptr<engine::Texture> DrawGradient(int height, Color top, Color bottom) {
  // The shade ignores x, so four identical columns are enough and callers can stretch the picture
  // sideways.
  return Paint(4, height, "gradient",
               [=](float, float y) { return Lerp(top, bottom, y / static_cast<float>(height)); });
}

std::shared_ptr<engine::Texture> DrawButton(int width, int height, Color fill) {
  const float hw = static_cast<float>(width) / 2, hh = static_cast<float>(height) / 2;
  return Paint(width, height, "button", [=](float x, float y) {
    const float d = RoundedBoxDistance(x - hw, y - hh, hw - 1, hh - 1, hh * 0.5f);
    const float inside = Coverage(d);
    if (inside <= 0) return Color::Clear();
    Color c = Lerp(Color{fill.r * 1.15f, fill.g * 1.15f, fill.b * 1.15f, 1}, fill, y / (2 * hh));
    const float outline = Coverage(d + 4);
    c = Over(Color{1, 1, 1, (1 - outline) * 0.85f}, c);
    return c.WithAlpha(inside);
  });
}

}  // namespace demo
