// The places: a tall background per place (eight by eighteen world units, so
// it covers 9:16, 9:19.5 and 3:4 screens with room for the parallax drift), a
// far parallax layer and the upper and lower lane pieces. The view of a 9:16
// screen is the central band, so the horizon sits there.
//
// Everything is drawn on a 1600 x 3600 design canvas (200 pixels a unit).
// The background is fitted to the view's width with a margin, so a 1080 x
// 1920 screen shows its 8 units as some 1190 pixels: it is written at three
// quarters of the design size (1200 x 2700, 150 pixels a unit), which is
// still every pixel such a screen shows, and without an alpha channel (it is
// opaque), so it decodes in half the time and holds 13 MB instead of 23.
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/artgen/draw.h"
#include "tools/artgen/families.h"

namespace {

constexpr int kWidth = 1600, kHeight = 3600;
constexpr double kBackgroundScale = 0.75;
constexpr int kFarHeight = 1200;
constexpr int kBridgeHeight = 140;
constexpr double kSurface = 14;  // canvas y of a lane piece's running surface
constexpr double kOutline = 6;

/// A small deterministic generator, so that the art is the same on every build.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ & 0xffffff) / double(0x1000000);
  }
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint32_t state_;
};

void Sky(cairo_t* cr, std::initializer_list<std::pair<double, Rgba>> stops) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kHeight);
  for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgba(g, at, c.r, c.g, c.b, c.a);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

void Stars(cairo_t* cr, Dice& dice, int count, double bottom) {
  for (int i = 0; i < count; ++i) {
    const double x = dice.Range(0, kWidth), y = dice.Range(0, bottom), r = dice.Range(1.5, 4.5);
    draw::Glow(cr, x, y, r * 3, palette::white.WithAlpha(dice.Range(0.4, 0.9)), 0.25);
  }
}

void Cloud(cairo_t* cr, double x, double y, double w, const Rgba& color) {
  for (int i = 0; i < 5; ++i) {
    const double px = x + (i - 2) * w * 0.18, py = y - std::sin(i * 0.8) * w * 0.06;
    draw::Glow(cr, px, py, w * 0.22, color, 0.55);
  }
}

/// A row of buildings standing on `base`, with lit windows when `windows`.
void Skyline(cairo_t* cr, Dice& dice, double base, double minH, double maxH, const Rgba& color, const Rgba& window,
             double windowChance) {
  double x = -dice.Range(0, 80);
  while (x < kWidth) {
    const double w = dice.Range(110, 230), h = dice.Range(minH, maxH);
    draw::FillVertical(cr, [&](cairo_t* c) { cairo_rectangle(c, x, base - h, w, h + 2); }, color.Lighter(0.06),
                       color.Darker(0.15), base - h, base);
    // Roof details: a water tank, an antenna or a stepped top.
    const double pick = dice.Next();
    draw::SetColor(cr, color);
    if (pick < 0.3) {
      cairo_rectangle(cr, x + w * 0.3, base - h - 40, w * 0.3, 40);
      cairo_fill(cr);
    } else if (pick < 0.55) {
      cairo_rectangle(cr, x + w * 0.5 - 3, base - h - 110, 6, 110);
      cairo_fill(cr);
    } else if (pick < 0.8) {
      cairo_rectangle(cr, x + w * 0.15, base - h - 30, w * 0.7, 30);
      cairo_fill(cr);
    }
    if (windowChance > 0)
      for (double wy = base - h + 30; wy < base - 30; wy += 46)
        for (double wx = x + 18; wx < x + w - 30; wx += 38)
          if (dice.Next() < windowChance) {
            draw::SetColor(cr, window.WithAlpha(dice.Range(0.55, 1.0)));
            cairo_rectangle(cr, wx, wy, 18, 24);
            cairo_fill(cr);
          }
    x += w + dice.Range(-10, 25);
  }
}

/// A silhouette ridge: sums of sines between `top` and the canvas bottom.
void Ridge(cairo_t* cr, double top, double amplitude, double phase, const Rgba& color, double bottom = kHeight) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, bottom);
  for (int x = 0; x <= kWidth; x += 10) {
    const double y = top + amplitude * (0.5 * std::sin(x * 0.004 + phase) + 0.3 * std::sin(x * 0.011 + phase * 2) +
                                        0.2 * std::sin(x * 0.023 + phase * 3));
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, kWidth, bottom);
  cairo_close_path(cr);
  draw::SetColor(cr, color);
  cairo_fill(cr);
}

void Bamboo(cairo_t* cr, Dice& dice, double x, double width, double top, double bottom, const Rgba& color) {
  draw::FillVertical(cr, [&](cairo_t* c) { cairo_rectangle(c, x - width / 2, top, width, bottom - top); },
                     color.Lighter(0.1), color.Darker(0.2), top, bottom);
  // Lit edge and nodes.
  draw::SetColor(cr, color.Lighter(0.3).WithAlpha(0.6));
  cairo_rectangle(cr, x - width / 2 + width * 0.15, top, width * 0.12, bottom - top);
  cairo_fill(cr);
  for (double y = top + dice.Range(40, 200); y < bottom; y += dice.Range(170, 240)) {
    draw::SetColor(cr, color.Darker(0.4));
    cairo_rectangle(cr, x - width * 0.6, y, width * 1.2, width * 0.18);
    cairo_fill(cr);
    if (dice.Next() < 0.35) {
      // A sprig of leaves.
      const double side = dice.Next() < 0.5 ? -1 : 1;
      for (int k = 0; k < 3; ++k) {
        cairo_save(cr);
        cairo_translate(cr, x + side * width * 0.5, y);
        cairo_rotate(cr, side * (0.3 + k * 0.35));
        cairo_scale(cr, side, 1);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 40, -18, 110, -10, 150, 0);
        cairo_curve_to(cr, 110, 10, 40, 18, 0, 0);
        draw::SetColor(cr, color.Lighter(0.05));
        cairo_fill(cr);
        cairo_restore(cr);
      }
    }
  }
}

// --- Place 0: sunset city rooftops.
void SunsetBackground(cairo_t* cr) {
  Dice dice(11);
  Sky(cr, {{0, Hex(0x2a1f5e)}, {0.3, Hex(0x6a2f7a)}, {0.5, Hex(0xe8566a)}, {0.62, Hex(0xffa45a)}, {0.72, Hex(0xffd27a)},
           {1, Hex(0xffd27a)}});
  Stars(cr, dice, 60, 900);
  draw::Glow(cr, 800, 2250, 900, Hex(0xffe6a0, 0.55), 0.1);
  draw::Glow(cr, 800, 2250, 280, Hex(0xfff3c8), 0.8);
  for (int i = 0; i < 7; ++i)
    Cloud(cr, dice.Range(0, kWidth), dice.Range(1200, 2100), dice.Range(380, 620), Hex(0xffb0a0, 0.45));
  Skyline(cr, dice, kHeight, 900, 1500, Hex(0xb0508a), {}, 0);
  Skyline(cr, dice, kHeight, 600, 1200, Hex(0x6a2a6a), palette::yellow, 0.2);
  Skyline(cr, dice, kHeight, 300, 900, Hex(0x35184a), Hex(0xffe08a), 0.35);
}
void SunsetFar(cairo_t* cr) {
  Dice dice(12);
  cairo_translate(cr, 0, kFarHeight - kHeight);
  Skyline(cr, dice, kHeight, 250, 700, Hex(0x8a3a7a, 0.85), Hex(0xffd27a), 0.15);
}

// --- Place 1: bamboo forest at dusk.
void BambooBackground(cairo_t* cr) {
  Dice dice(21);
  Sky(cr, {{0, Hex(0x14244a)}, {0.35, Hex(0x3a3f7a)}, {0.55, Hex(0x9a6a9a)}, {0.68, Hex(0xf2a878)}, {1, Hex(0xf2a878)}});
  Stars(cr, dice, 90, 1300);
  draw::Glow(cr, 1120, 1500, 380, Hex(0xfff4e0, 0.35), 0.2);
  draw::Glow(cr, 1120, 1500, 140, Hex(0xfffaf0), 0.85);
  Ridge(cr, 2150, 260, 0.5, Hex(0x6a5a8a));
  Ridge(cr, 2400, 220, 2.1, Hex(0x463f6a));
  for (int i = 0; i < 12; ++i)
    Bamboo(cr, dice, dice.Range(0, kWidth), dice.Range(30, 45), 0, kHeight, Hex(0x2f4a4a).Mix(Hex(0x463f6a), 0.5));
  Ridge(cr, 2900, 120, 4.0, Hex(0x1c2a2a));
  for (int i = 0; i < 9; ++i) Bamboo(cr, dice, dice.Range(0, kWidth), dice.Range(55, 80), 0, kHeight, Hex(0x17402e));
  for (int i = 0; i < 40; ++i)
    draw::Glow(cr, dice.Range(0, kWidth), dice.Range(1800, 3400), dice.Range(8, 16), Hex(0xeaff8a, 0.9), 0.3);
}
void BambooFar(cairo_t* cr) {
  Dice dice(22);
  cairo_translate(cr, 0, kFarHeight - kHeight);
  Ridge(cr, kHeight - 800, 200, 1.3, Hex(0x3a3a6a, 0.9));
  for (int i = 0; i < 10; ++i)
    Bamboo(cr, dice, dice.Range(0, kWidth), dice.Range(20, 30), kHeight - kFarHeight + 60, kHeight,
           Hex(0x2a3a5a, 0.9));
}

// --- Place 2: a neon night harbour.
void NeonBackground(cairo_t* cr) {
  Dice dice(31);
  Sky(cr, {{0, Hex(0x05081c)}, {0.45, Hex(0x16124a)}, {0.68, Hex(0x3a1a66)}, {0.75, Hex(0x0b1030)}, {1, Hex(0x070a1e)}});
  Stars(cr, dice, 160, 2000);
  draw::Glow(cr, 800, 2600, 900, Hex(0xff3ad0, 0.25), 0.1);
  Skyline(cr, dice, 2700, 600, 1100, Hex(0x241a52), palette::pink, 0.15);
  Skyline(cr, dice, 2700, 300, 750, Hex(0x110e30), palette::cyan, 0.3);
  // Neon signs on the front row.
  for (int i = 0; i < 6; ++i) {
    const double x = dice.Range(80, kWidth - 200), y = dice.Range(2200, 2550);
    const Rgba c = i % 2 ? palette::pink : palette::cyan;
    draw::Glow(cr, x + 60, y + 20, 120, c.WithAlpha(0.45), 0.2);
    draw::RoundedRect(cr, x, y, 120, 40, 10);
    draw::SetColor(cr, c.Lighter(0.4));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
  // Water with streaked reflections of the lights.
  draw::FillVertical(cr, [](cairo_t* c) { cairo_rectangle(c, 0, 2700, kWidth, kHeight - 2700); }, Hex(0x151a4a),
                     Hex(0x05061a), 2700, kHeight);
  for (int i = 0; i < 160; ++i) {
    const double x = dice.Range(0, kWidth), y = dice.Range(2710, kHeight), w = dice.Range(30, 140);
    const Rgba c = dice.Next() < 0.5 ? palette::pink : palette::cyan;
    draw::SetColor(cr, c.WithAlpha(0.5 * (1 - (y - 2700) / (kHeight - 2700)) + 0.05));
    cairo_rectangle(cr, x, y, w, 5);
    cairo_fill(cr);
  }
}
void NeonFar(cairo_t* cr) {
  Dice dice(32);
  // Harbour cranes against the sky.
  for (int i = 0; i < 4; ++i) {
    const double x = 150 + i * 420 + dice.Range(-40, 40), top = dice.Range(150, 400);
    draw::SetColor(cr, Hex(0x1a1640, 0.95));
    cairo_rectangle(cr, x, top, 30, kFarHeight - top);
    cairo_rectangle(cr, x - 120, top, 420, 26);
    cairo_fill(cr);
    cairo_move_to(cr, x + 15, top - 90);
    cairo_line_to(cr, x - 120, top);
    cairo_move_to(cr, x + 15, top - 90);
    cairo_line_to(cr, x + 300, top);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    draw::Glow(cr, x + 15, top - 90, 24, palette::red, 0.3);
  }
}

// --- Lane pieces: tileable every 200 pixels (and every 400 for the lashings).
struct BridgeLook {
  Rgba top, body;
  int style;  // 0 rooftop ledge, 1 bamboo poles, 2 neon girder
};

void Bridge(cairo_t* cr, const BridgeLook& b) {
  const double h = kBridgeHeight;
  if (b.style == 0) {
    draw::FillVertical(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, kSurface + 30, kWidth, h - kSurface - 36); },
                       b.body, b.body.Darker(0.35), kSurface + 30, h);
    draw::SetColor(cr, b.body.Darker(0.4));
    cairo_set_line_width(cr, 3);
    for (int row = 0; row < 3; ++row) {
      const double y = kSurface + 30 + row * 30;
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, kWidth, y);
      for (double x = (row % 2) * 50; x < kWidth; x += 100) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + 30);
      }
    }
    cairo_stroke(cr);
    auto cap = [](cairo_t* c) { cairo_rectangle(c, -10, kSurface, kWidth + 20, 34); };
    draw::FillVertical(cr, cap, b.top.Lighter(0.2), b.top.Darker(0.2), kSurface, kSurface + 34);
    draw::Outline(cr, cap, kOutline);
  } else if (b.style == 1) {
    for (int i = 2; i >= 0; --i) {
      const double y = kSurface + i * 38, r = 22;
      auto pole = [&](cairo_t* c) { cairo_rectangle(c, -10, y, kWidth + 20, 2 * r); };
      draw::FillVertical(cr, pole, b.top.Lighter(0.3), b.top.Darker(0.3), y, y + 2 * r);
      draw::Outline(cr, pole, kOutline);
      for (double x = 100 + i * 60; x < kWidth; x += 200) {
        draw::SetColor(cr, b.top.Darker(0.45));
        cairo_rectangle(cr, x, y + 2, 8, 2 * r - 4);
        cairo_fill(cr);
      }
    }
    for (double x = 200; x < kWidth; x += 400) {
      draw::FillVertical(cr, [&](cairo_t* c) { draw::RoundedRect(c, x - 14, kSurface - 4, 28, 3 * 38 + 14, 6); },
                         b.body.Lighter(0.2), b.body.Darker(0.2), kSurface, kSurface + 120);
      draw::Outline(cr, [&](cairo_t* c) { draw::RoundedRect(c, x - 14, kSurface - 4, 28, 3 * 38 + 14, 6); }, 4);
    }
  } else {
    // A truss under a deck plate, the deck's edge lit by a neon strip.
    cairo_set_line_width(cr, 10);
    draw::SetColor(cr, b.body);
    for (double x = 0; x < kWidth; x += 160) {
      cairo_move_to(cr, x, kSurface + 30);
      cairo_line_to(cr, x + 80, h - 16);
      cairo_line_to(cr, x + 160, kSurface + 30);
    }
    cairo_stroke(cr);
    auto chord = [&](cairo_t* c) { cairo_rectangle(c, -10, h - 24, kWidth + 20, 16); };
    draw::FillVertical(cr, chord, b.body.Lighter(0.2), b.body.Darker(0.3), h - 24, h - 8);
    draw::Outline(cr, chord, 4);
    auto deck = [](cairo_t* c) { cairo_rectangle(c, -10, kSurface, kWidth + 20, 30); };
    draw::FillVertical(cr, deck, b.body.Lighter(0.35), b.body.Darker(0.2), kSurface, kSurface + 30);
    draw::Outline(cr, deck, kOutline);
    cairo_rectangle(cr, 0, kSurface + 12, kWidth, 6);
    draw::SetColor(cr, b.top.Lighter(0.5));
    cairo_fill(cr);
    for (double x = 40; x < kWidth; x += 80) draw::Glow(cr, x, kSurface + 15, 26, b.top.WithAlpha(0.45), 0.2);
  }
}

struct PlaceLook {
  const char* name;
  void (*background)(cairo_t*);
  void (*far)(cairo_t*);
  BridgeLook up, down;
};

/// The shop's portrait thumbnail: a 3 : 4 view of the place as play shows
/// it, the skyline along the bottom and both lanes (at the heights of the
/// hero's tuning, 1.6 and -2.6 in a view 10 units high).
constexpr int kThumbWidth = 240;
constexpr int kThumbHeight = 320;
constexpr double kThumbPerUnit = kThumbHeight / 10.0;
constexpr double kThumbLanes[] = {5 - 1.6, 5 + 2.6};  // units from the top

void Thumbnail(cairo_t* cr, const PlaceLook& p) {
  const double world = kThumbPerUnit / kWorldPixelsPerUnit;  // thumbnail pixels per art pixel
  // The sky covers the width, centred on its middle as the camera shows it.
  const double sky = static_cast<double>(kThumbWidth) / kWidth;
  cairo_save(cr);
  cairo_translate(cr, 0, (kThumbHeight - kHeight * sky) / 2);
  cairo_scale(cr, sky, sky);
  p.background(cr);
  cairo_restore(cr);
  const double left = (kThumbWidth - kWidth * world) / 2;
  cairo_save(cr);
  cairo_translate(cr, left, kThumbHeight - kFarHeight * world);
  cairo_scale(cr, world, world);
  p.far(cr);
  cairo_restore(cr);
  for (int lane = 0; lane < 2; ++lane) {
    cairo_save(cr);
    cairo_translate(cr, left, kThumbLanes[lane] * kThumbPerUnit - kSurface * world);
    cairo_scale(cr, world, world);
    Bridge(cr, lane == 0 ? p.up : p.down);
    cairo_restore(cr);
  }
}

const PlaceLook kPlaces[] = {
    {"Sunset Rooftops", SunsetBackground, SunsetFar, {Hex(0xb8b0c8), Hex(0xb0503a), 0},
     {Hex(0x9aa0b8), Hex(0x7a3a4a), 0}},
    {"Bamboo Dusk", BambooBackground, BambooFar, {Hex(0x9ac84a), Hex(0x8a6a3a), 1}, {Hex(0x6aa03a), Hex(0x7a5a30), 1}},
    {"Neon Harbour", NeonBackground, NeonFar, {palette::cyan, Hex(0x3a3a66), 2}, {palette::pink, Hex(0x2e2a52), 2}},
};

}  // namespace

void DrawPlaces(ArtSet& art) {
  const Pivot surface{0.5, 1 - kSurface / kBridgeHeight};
  int index = 0;
  for (const PlaceLook& p : kPlaces) {
    const std::string folder = "places/place" + std::to_string(index);
    const std::string background = art.Add(
        folder + "/background", static_cast<int>(kWidth * kBackgroundScale), static_cast<int>(kHeight * kBackgroundScale),
        {}, kWorldPixelsPerUnit * kBackgroundScale,
        [&p](cairo_t* cr) {
          cairo_scale(cr, kBackgroundScale, kBackgroundScale);
          p.background(cr);
        },
        ArtSet::Opaque);
    const std::string far = art.Add(folder + "/far", kWidth, kFarHeight, {0.5, 0}, kWorldPixelsPerUnit, p.far);
    const std::string up = art.Add(folder + "/bridge_up", kWidth, kBridgeHeight, surface, kWorldPixelsPerUnit,
                                   [&p](cairo_t* cr) { Bridge(cr, p.up); });
    const std::string down = art.Add(folder + "/bridge_down", kWidth, kBridgeHeight, surface, kWorldPixelsPerUnit,
                                     [&p](cairo_t* cr) { Bridge(cr, p.down); });
    // The shop shows a small picture of each place; loading the backgrounds
    // themselves there would hold tens of megabytes while the list is up.
    const std::string thumbnail = art.Add("places/thumbnails/place" + std::to_string(index), kThumbWidth, kThumbHeight, {},
                                          kWorldPixelsPerUnit, [&p](cairo_t* cr) { Thumbnail(cr, p); });
    art.AddSection("places", {{"index", index},
                              {"name", p.name},
                              {"folder", folder},
                              {"background", background},
                              {"far", far},
                              {"bridgeUp", up},
                              {"bridgeDown", down},
                              {"thumbnail", thumbnail},
                              {"bridgeTilePixels", 400}});
    ++index;
  }
}
