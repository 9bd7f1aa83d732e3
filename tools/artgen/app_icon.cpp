// The application icon (menu entry, window, web page): a rounded tile with
// the game's two lanes at dusk and a fruit slashed by a jump's ray. Drawn at
// every size desktops ask for, each from the same vector shapes, so small
// sizes stay sharp instead of being scaled down from a large picture.
#include <cmath>
#include <string>

#include "tools/artgen/draw.h"
#include "tools/artgen/families.h"

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Drawn on a 512-unit square; the size only scales it.
void Icon(cairo_t* cr, int size) {
  using namespace draw;
  cairo_scale(cr, size / 512.0, size / 512.0);
  const auto tile = [](cairo_t* c) { RoundedRect(c, 16, 16, 480, 480, 104); };
  FillVertical(cr, tile, Hex(0x3a2d8f), Hex(0xff8a5c), 16, 496);

  // The two lanes, clipped to the tile.
  cairo_save(cr);
  tile(cr);
  cairo_clip(cr);
  const auto lane = [](double y) { return [y](cairo_t* c) { RoundedRect(c, -20, y, 552, 34, 17); }; };
  Solid(cr, lane(300), palette::brown, 256, 300, 300, 8);
  Solid(cr, lane(410), palette::brown.Darker(0.15), 256, 410, 300, 8);
  cairo_restore(cr);

  // The ray: a bright blade from the upper right through the fruit.
  const double cx = 236, cy = 196, r = 104;
  Glow(cr, cx, cy, 190, palette::yellow.WithAlpha(0.55));
  const auto left = [=](cairo_t* c) {
    cairo_new_path(c);
    cairo_arc(c, cx - 10, cy + 8, r, M_PI * 0.25, M_PI * 1.25);
    cairo_close_path(c);
  };
  const auto right = [=](cairo_t* c) {
    cairo_new_path(c);
    cairo_arc(c, cx + 10, cy - 8, r, M_PI * 1.25, M_PI * 2.25);
    cairo_close_path(c);
  };
  Solid(cr, left, palette::orange, cx - 50, cy - 40, r * 1.4, 14);
  Solid(cr, right, palette::orange, cx - 30, cy - 60, r * 1.4, 14);
  Highlight(cr, cx - 40, cy - 48, 30, 18, -0.6);
  // A leaf on the upper half.
  const auto leaf = [=](cairo_t* c) { Ellipse(c, cx + 36, cy - r - 6, 34, 16); };
  Solid(cr, leaf, palette::green, cx + 30, cy - r - 12, 40, 10);

  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 420, 40);
  cairo_line_to(cr, 60, 360);
  SetColor(cr, palette::white.WithAlpha(0.35));
  cairo_set_line_width(cr, 40);
  cairo_stroke_preserve(cr);
  SetColor(cr, palette::white);
  cairo_set_line_width(cr, 14);
  cairo_stroke(cr);
  Star(cr, 420, 40, 40, 14, 4, M_PI / 4);
  SetColor(cr, palette::white);
  cairo_fill(cr);
}

}  // namespace

void DrawAppIcon(ArtSet& art) {
  for (int size : kSizes)
    art.Add("icons/lanecutter_" + std::to_string(size), size, size, {}, kUiPixelsPerUnit,
            [size](cairo_t* cr) { Icon(cr, size); });
}
