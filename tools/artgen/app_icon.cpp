// The application icon (menu entry, window, web page): a rounded tile with
// the game's two lanes at dusk and a fruit slashed by a jump's ray. Drawn at
// every size desktops ask for, each from the same vector shapes, so small
// sizes stay sharp instead of being scaled down from a large picture. The
// installable web page's icons are drawn apart (they are no packed resource):
// the tile at 192 and 512, and a "maskable" square that phones cut to their
// own shape, with the dusk filling it to the edges and the picture inside
// the central circle every cut keeps.
#include <cmath>
#include <string>

#include "tools/artgen/draw.h"
#include "tools/artgen/families.h"

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

constexpr int kWebSizes[] = {192, 512};

enum class IconShape { Tile, Maskable };

// Drawn on a 512-unit square; the size only scales it. The maskable shape
// fills the square and draws the picture at 80 %, within the safe circle.
void Icon(cairo_t* cr, int size, IconShape shape = IconShape::Tile) {
  using namespace draw;
  cairo_scale(cr, size / 512.0, size / 512.0);
  const bool maskable = shape == IconShape::Maskable;
  const auto tile = [maskable](cairo_t* c) {
    if (maskable)
      cairo_rectangle(c, 0, 0, 512, 512);
    else
      RoundedRect(c, 16, 16, 480, 480, 104);
  };
  FillVertical(cr, tile, Hex(0x3a2d8f), Hex(0xff8a5c), maskable ? 0 : 16, maskable ? 512 : 496);
  if (maskable) {
    cairo_translate(cr, 256, 256);
    cairo_scale(cr, 0.8, 0.8);
    cairo_translate(cr, -256, -256);
  }

  // The two lanes, clipped to the tile; the maskable square's run past the
  // picture's edges to the square's own.
  cairo_save(cr);
  if (!maskable) {
    tile(cr);
    cairo_clip(cr);
  }
  const double laneStart = maskable ? -80 : -20, laneLength = maskable ? 672 : 552;
  const auto lane = [=](double y) { return [=](cairo_t* c) { RoundedRect(c, laneStart, y, laneLength, 34, 17); }; };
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

void DrawWebAppIcons(ArtSet& icons) {
  for (int size : kWebSizes)
    icons.Add("icon_" + std::to_string(size), size, size, {}, kUiPixelsPerUnit, [size](cairo_t* cr) { Icon(cr, size); });
  icons.Add("icon_maskable_512", 512, 512, {}, kUiPixelsPerUnit,
            [](cairo_t* cr) { Icon(cr, 512, IconShape::Maskable); }, ArtSet::Opaque);
}
