// Fruits: each drawn whole (about one world unit across) and as its two
// halves, the left and right half of a vertical cut showing the cut face.
#include <cmath>

#include "tools/artgen/draw.h"
#include "tools/artgen/families.h"

namespace {

constexpr int kSize = 240;       // whole-fruit canvas, the fruit centred in it
// The cut lies 120 px from the outer edge, which leaves 10 px beyond it for the stroke along the
// cut.
constexpr int kHalfWidth = 130;  // each half's canvas: its side of the cut plus a margin
constexpr double kOutline = 7;

// Declared ahead because Part takes a FruitLook and FruitLook holds Parts.
struct FruitLook;
using Part = void (*)(cairo_t*, const FruitLook&);

// One row of the fruit table: the colours, sizes and drawing functions that DrawWhole and DrawHalf
// combine. The functions work with the origin at the body's centre and scale themselves by the
// radii of the row they receive.
struct FruitLook {
  const char* name;
  // Core is left as {} in rows whose faceDetail doesn't read it; that value is opaque black, so a
  // face that starts using it needs a real colour.
  Rgba skin, flesh, core, pith, splash;
  double rx, ry;        // body radii in pixels
  // A value of 0.08 draws the cut face's inner shape at 0.92 of the body's size.
  double rindFraction;  // the skin's share of the radius on the cut face
  // Appends to the path without clearing it or painting, because it serves for filling, stroking
  // and clipping alike.
  Part shape;           // body path centred on the origin
  Part skinDetail;      // stripes, dots... clipped to the body
  Part top;             // stem and leaves, drawn over the outline
  Part faceDetail;      // seeds, segments... clipped to the flesh
};

void Round(cairo_t* cr, const FruitLook& f) { draw::Ellipse(cr, 0, 0, f.rx, f.ry); }

// Starts in the notch at the top, 0.72 h above the centre, and runs clockwise. Control points of
// the left side mirror those of the right, so change them in pairs or the apple turns lopsided.
// The short curve at the bottom makes the shallow dent.
void AppleShape(cairo_t* cr, const FruitLook& f) {
  const double w = f.rx, h = f.ry;
  cairo_move_to(cr, 0, -h * 0.72);
  cairo_curve_to(cr, w * 0.35, -h * 1.05, w * 1.05, -h * 0.95, w * 1.0, -h * 0.15);
  cairo_curve_to(cr, w * 0.98, h * 0.55, w * 0.55, h * 1.02, w * 0.18, h * 0.92);
  cairo_curve_to(cr, w * 0.08, h * 0.9, -w * 0.08, h * 0.9, -w * 0.18, h * 0.92);
  cairo_curve_to(cr, -w * 0.55, h * 1.02, -w * 0.98, h * 0.55, -w * 1.0, -h * 0.15);
  cairo_curve_to(cr, -w * 1.05, -h * 0.95, -w * 0.35, -h * 1.05, 0, -h * 0.72);
  cairo_close_path(cr);
}

// The side curves join at 0.62 w, slightly above the middle, where the narrow neck passes into the
// wide lower part. The top and bottom lie exactly at -h and h.
void PearShape(cairo_t* cr, const FruitLook& f) {
  const double w = f.rx, h = f.ry;
  cairo_move_to(cr, 0, -h);
  cairo_curve_to(cr, w * 0.42, -h, w * 0.45, -h * 0.45, w * 0.62, -h * 0.12);
  cairo_curve_to(cr, w * 1.05, h * 0.25, w * 1.02, h, 0, h);
  cairo_curve_to(cr, -w * 1.02, h, -w * 1.05, h * 0.25, -w * 0.62, -h * 0.12);
  cairo_curve_to(cr, -w * 0.45, -h * 0.45, -w * 0.42, -h, 0, -h);
  cairo_close_path(cr);
}

// Four mirrored curves meet at the tips (-w, 0) and (w, 0). The control points near the tips stay
// close to the axis, which draws the ends out into points.
void LemonShape(cairo_t* cr, const FruitLook& f) {
  const double w = f.rx, h = f.ry;
  cairo_move_to(cr, -w, 0);
  cairo_curve_to(cr, -w * 0.9, -h * 0.2, -w * 0.75, -h, 0, -h);
  cairo_curve_to(cr, w * 0.75, -h, w * 0.9, -h * 0.2, w, 0);
  cairo_curve_to(cr, w * 0.9, h * 0.2, w * 0.75, h, 0, h);
  cairo_curve_to(cr, -w * 0.75, h, -w * 0.9, h * 0.2, -w, 0);
  cairo_close_path(cr);
}

// The shoulders rise beside a shallow dip at the top, and both sides run down to a tip at h.
void StrawberryShape(cairo_t* cr, const FruitLook& f) {
  const double w = f.rx, h = f.ry;
  cairo_move_to(cr, 0, -h * 0.8);
  cairo_curve_to(cr, w * 0.6, -h * 1.0, w * 1.1, -h * 0.7, w * 0.95, -h * 0.1);
  cairo_curve_to(cr, w * 0.8, h * 0.5, w * 0.3, h * 1.0, 0, h);
  cairo_curve_to(cr, -w * 0.3, h * 1.0, -w * 0.8, h * 0.5, -w * 0.95, -h * 0.1);
  cairo_curve_to(cr, -w * 1.1, -h * 0.7, -w * 0.6, -h * 1.0, 0, -h * 0.8);
  cairo_close_path(cr);
}

// Fills the slots of fruits that lack a detail, so DrawWhole and DrawHalf can call the pointers
// without a null check.
void NoDetail(cairo_t*, const FruitLook&) {}

// Passes half the usual outline because Limb adds it on both sides, giving the 7 px total of the
// other strokes' setting.
void Stem(cairo_t* cr, double x0, double y0, double x1, double y1) {
  draw::Limb(cr, x0, y0, x1, y1, 9, palette::brown, kOutline / 2);
}

// The leaf is built along the x axis with its base at the origin, then moved and turned. Since y
// points down, a negative angle lifts the tip: -0.5 points right and up.
void Leaf(cairo_t* cr, double x, double y, double length, double angle, const Rgba& color) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  auto path = [length](cairo_t* c) {
    cairo_move_to(c, 0, 0);
    cairo_curve_to(c, length * 0.3, -length * 0.38, length * 0.75, -length * 0.35, length, 0);
    cairo_curve_to(c, length * 0.75, length * 0.35, length * 0.3, length * 0.38, 0, 0);
    cairo_close_path(c);
  };
  draw::Solid(cr, path, color, length * 0.4, -length * 0.15, length, kOutline * 0.8);
  // Solid has already consumed the leaf's path, so this begins the midrib on its own.
  cairo_move_to(cr, length * 0.1, 0);
  cairo_line_to(cr, length * 0.8, 0);
  draw::SetColor(cr, color.Darker(0.35));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void AppleTop(cairo_t* cr, const FruitLook& f) {
  Stem(cr, 0, -f.ry * 0.7, 6, -f.ry * 1.05);
  // Painted after the stem so that the leaf's base covers part of it.
  Leaf(cr, 6, -f.ry * 0.92, 52, -0.5, palette::green);
}
void PearTop(cairo_t* cr, const FruitLook& f) {
  Stem(cr, 0, -f.ry * 0.95, 8, -f.ry * 1.15);
  Leaf(cr, 6, -f.ry * 1.05, 44, -0.3, palette::darkGreen.Lighter(0.2));
}
void PlumTop(cairo_t* cr, const FruitLook& f) { Stem(cr, 0, -f.ry * 0.9, -5, -f.ry * 1.12); }

// The five angles run from -0.25 to pi + 0.25 in steps of about 0.91, so the outer sepals rise
// slightly and the middle one points straight down. The stem comes last and hides the point where
// they join.
void StrawberryTop(cairo_t* cr, const FruitLook& f) {
  // Sepals fan out from the top, sideways and over the fruit's shoulders.
  for (int i = 0; i < 5; ++i) Leaf(cr, 0, -f.ry * 0.8, 44, -0.25 + i * (M_PI + 0.5) / 4, palette::green);
  Stem(cr, 0, -f.ry * 0.8, 3, -f.ry * 1.08);
}

void OrangeSkin(cairo_t* cr, const FruitLook& f) {
  // Pores: a loose grid of small darker dots.
  draw::SetColor(cr, f.skin.Darker(0.18).WithAlpha(0.5));
  // The remainder shifts alternate rows by half the row spacing. With ry = 90 the first rows start
  // at -90 and -73, giving shifts of -11 and -2.5, so neighbours differ by 8.5 px. Dots that fall
  // outside the fruit are removed by the clip in DrawWhole.
  for (double y = -f.ry; y < f.ry; y += 17)
    for (double x = -f.rx + std::fmod(y, 34) * 0.5; x < f.rx; x += 19) {
      cairo_new_path(cr);
      cairo_arc(cr, x, y, 2.2, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  draw::SetColor(cr, palette::darkGreen);
  cairo_new_path(cr);
  // A small green star near the top stands in for the stem end, as this fruit has no top part.
  draw::Star(cr, 0, -f.ry * 0.84, 10, 4, 5);
  cairo_fill(cr);
}

void WatermelonSkin(cairo_t* cr, const FruitLook& f) {
  draw::SetColor(cr, palette::darkGreen.Darker(0.25));
  cairo_set_line_width(cr, 13);
  for (int i = -3; i <= 3; ++i) {
    // Gives seven stripes, from -0.9 to 0.9 of the radius, before the bulge below is applied.
    const double x = i * f.rx * 0.3;
    cairo_new_path(cr);
    cairo_move_to(cr, x * 0.6, -f.ry);
    for (int k = 0; k <= 12; ++k) {
      const double t = k / 12.0;
      const double y = -f.ry + 2 * f.ry * t;
      // The half sine widens the stripe's offset from 0.6 at the poles to 1.1 at the middle, which
      // suggests a round body. For i = 3 the offset goes from about 58 to 107 px, with rx at 108.
      // The second sine adds a wobble of up to 5 px, and i shifts its phase so that neighbouring
      // stripes differ.
      cairo_line_to(cr, x * (0.6 + 0.5 * std::sin(t * M_PI)) + 5 * std::sin(t * 19 + i), y);
    }
    cairo_stroke(cr);
  }
}

// Draws the crease as one curve that bows to the right and ends just left of the bottom.
void PlumSkin(cairo_t* cr, const FruitLook& f) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -f.ry * 0.9);
  cairo_curve_to(cr, f.rx * 0.35, -f.ry * 0.3, f.rx * 0.3, f.ry * 0.4, -f.rx * 0.05, f.ry * 0.98);
  draw::SetColor(cr, f.skin.Darker(0.35));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

void KiwiSkin(cairo_t* cr, const FruitLook& f) {
  // Fuzz: short strokes all over.
  cairo_set_line_width(cr, 2);
  draw::SetColor(cr, f.skin.Darker(0.3).WithAlpha(0.6));
  for (int i = 0; i < 160; ++i) {
    // The square root spreads the strokes evenly over the area: the first 40 of 160 fill the inner
    // half of the radius, which is a quarter of the disc. Everything follows from the index, so
    // the picture comes out the same on each run.
    const double a = i * 2.399963, r = std::sqrt(i / 160.0);
    const double x = std::cos(a) * r * f.rx, y = std::sin(a) * r * f.ry;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    // Tripling the angle turns the strokes away from a plain radial pattern while keeping them 4
    // px long.
    cairo_line_to(cr, x + 4 * std::cos(a * 3), y + 4 * std::sin(a * 3));
    cairo_stroke(cr);
  }
}

void CoconutSkin(cairo_t* cr, const FruitLook& f) {
  cairo_set_line_width(cr, 3);
  draw::SetColor(cr, f.skin.Darker(0.4).WithAlpha(0.7));
  for (int i = 0; i < 90; ++i) {
    // Spreads the fibres as KiwiSkin does its fuzz; the added half keeps the first one off the
    // exact centre.
    const double a = i * 2.399963, r = std::sqrt((i + 0.5) / 90.0);
    const double x = std::cos(a) * r * f.rx, y = std::sin(a) * r * f.ry;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 6, y - 2);
    cairo_curve_to(cr, x - 2, y + 3, x + 2, y - 3, x + 7, y + 2);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 3; ++i) {
    // Sets three dark eyes in an arc above the centre, 0.55 radians apart and half a radius out.
    // With ry = 90 the middle one lies at y = -39 after the 6 px shift.
    const double a = -M_PI / 2 + (i - 1) * 0.55;
    draw::SetColor(cr, palette::outline.WithAlpha(0.85));
    cairo_new_path(cr);
    draw::Ellipse(cr, std::cos(a) * f.rx * 0.5, std::sin(a) * f.ry * 0.5 + 6, 9, 11);
    cairo_fill(cr);
  }
}

// Lays a grid of seven rows by nine columns that is wider than the fruit near its tip, so callers
// must have a clip set. The skin and the cut face share it with different colours and sizes.
void StrawberrySeeds(cairo_t* cr, const FruitLook& f, const Rgba& color, double size) {
  for (int row = 0; row < 7; ++row)
    for (int col = -4; col <= 4; ++col) {
      const double y = -f.ry * 0.55 + row * f.ry * 0.23;
      // Odd rows move half a column sideways, so the seeds interlock instead of lining up.
      const double x = (col + (row % 2) * 0.5) * f.rx * 0.24;
      cairo_save(cr);
      cairo_translate(cr, x, y);
      draw::SetColor(cr, color);
      cairo_new_path(cr);
      draw::Ellipse(cr, 0, 0, size * 0.6, size);
      cairo_fill(cr);
      cairo_restore(cr);
    }
}
void StrawberrySkin(cairo_t* cr, const FruitLook& f) { StrawberrySeeds(cr, f, palette::yellow.Lighter(0.3), 4.5); }

// The seed's sharp end points up at angle 0. Callers that place seeds around a centre at angle a
// pass a + pi / 2, which turns that end outward.
void Seed(cairo_t* cr, double x, double y, double angle, double length, const Rgba& color) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -length);
  cairo_curve_to(cr, length * 0.6, -length * 0.3, length * 0.5, length * 0.6, 0, length * 0.6);
  cairo_curve_to(cr, -length * 0.5, length * 0.6, -length * 0.6, -length * 0.3, 0, -length);
  draw::SetColor(cr, color);
  // Keeps the path so that the outline follows the same shape.
  cairo_fill_preserve(cr);
  draw::SetColor(cr, palette::outline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  draw::Highlight(cr, -length * 0.15, -length * 0.3, length * 0.18, length * 0.3, 0, 0.6);
  cairo_restore(cr);
}

void AppleFace(cairo_t* cr, const FruitLook& f) {
  // The core: a pale star-shaped chamber with the pips.
  draw::SetColor(cr, f.core);
  cairo_new_path(cr);
  draw::Star(cr, 0, 4, f.rx * 0.32, f.rx * 0.18, 5);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    // The star's points start at the top and lie 72 degrees apart too, so a pip sits in each arm.
    // Its centre and the pips share the offset of 4 px.
    const double a = -M_PI / 2 + i * 2 * M_PI / 5;
    Seed(cr, std::cos(a) * f.rx * 0.2, 4 + std::sin(a) * f.rx * 0.2, a + M_PI / 2, 11, palette::brown.Darker(0.3));
  }
}

// Works in layers: wedges first, then the membranes and hub in the pith colour, and the pips on
// top. DrawHalf clips the result to the flesh.
void CitrusFace(cairo_t* cr, const FruitLook& f) {
  // Segments: wedges divided by pale membranes, with a pale hub.
  const int segments = 10;
  for (int i = 0; i < segments; ++i) {
    // The wedge spans 36 degrees less 0.05 radians at either side, which leaves a gap for the
    // membrane drawn there later.
    const double a0 = i * 2 * M_PI / segments + 0.05, a1 = (i + 1) * 2 * M_PI / segments - 0.05;
    cairo_save(cr);
    // Squashes the circular wedge to the fruit's proportions, 0.74 for the lemon. The path keeps
    // its shape after the restore, so filling it later is fine.
    cairo_scale(cr, 1, f.ry / f.rx);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, f.rx * 0.8, a0, a1);
    cairo_close_path(cr);
    cairo_restore(cr);
    // Alternate wedges are slightly lighter. The number of segments must stay even, or two of the
    // same shade would meet.
    draw::SetColor(cr, f.flesh.Lighter(i % 2 ? 0.08 : 0));
    cairo_fill(cr);
  }
  draw::SetColor(cr, f.pith);
  cairo_set_line_width(cr, 4);
  for (int i = 0; i < segments; ++i) {
    const double a = i * 2 * M_PI / segments;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    // Runs to the full radius, past the wedges' 0.8, and relies on the clip to end at the flesh.
    cairo_line_to(cr, std::cos(a) * f.rx, std::sin(a) * f.ry);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, f.rx * 0.1, 0, 2 * M_PI);
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    const double a = 0.6 + i * 2.1;
    Seed(cr, std::cos(a) * f.rx * 0.4, std::sin(a) * f.ry * 0.4, a + M_PI / 2, 7, f.pith.Darker(0.1));
  }
}

void WatermelonFace(cairo_t* cr, const FruitLook& f) {
  for (int ring = 0; ring < 2; ++ring)
    for (int i = 0; i < 8; ++i) {
      // Turns the second ring by 0.4, about half the 0.785 between seeds, so its seeds sit between
      // those of the first.
      const double a = i * M_PI / 4 + ring * 0.4;
      const double r = ring == 0 ? 0.32 : 0.6;
      Seed(cr, std::cos(a) * f.rx * r, std::sin(a) * f.ry * r, a + M_PI / 2, 9, palette::outline);
    }
}

void PearFace(cairo_t* cr, const FruitLook& f) {
  draw::SetColor(cr, f.core);
  cairo_new_path(cr);
  // The core lies below the centre, in the wide part of the pear, and the line above it runs up
  // into the neck.
  draw::Ellipse(cr, 0, f.ry * 0.3, f.rx * 0.3, f.ry * 0.3);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -f.ry * 0.9);
  cairo_line_to(cr, 0, f.ry * 0.1);
  draw::SetColor(cr, f.core.Darker(0.1));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // The opposite tilts make the pointed tops of the two seeds lean apart.
  Seed(cr, -9, f.ry * 0.3, -0.3, 12, palette::brown.Darker(0.4));
  Seed(cr, 9, f.ry * 0.3, 0.3, 12, palette::brown.Darker(0.4));
}

void PlumFace(cairo_t* cr, const FruitLook& f) {
  // Taking the fruit by reference is enough, since the path is used within this call.
  auto stone = [&f](cairo_t* c) { draw::Ellipse(c, 0, 2, f.rx * 0.3, f.ry * 0.42); };
  draw::Solid(cr, stone, palette::brown, -f.rx * 0.1, -f.ry * 0.1, f.rx * 0.45, 4);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -f.ry * 0.35);
  cairo_curve_to(cr, 6, -f.ry * 0.1, -6, f.ry * 0.15, 0, f.ry * 0.38);
  draw::SetColor(cr, palette::brown.Darker(0.45));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void KiwiFace(cairo_t* cr, const FruitLook& f) {
  // Radiating pale streaks, a ring of black seeds and a creamy heart.
  cairo_set_line_width(cr, 3);
  draw::SetColor(cr, f.flesh.Lighter(0.35));
  // The streaks start at 0.3 of the radius and the heart below covers 0.27, so the two don't
  // touch.
  for (int i = 0; i < 36; ++i) {
    const double a = i * 2 * M_PI / 36;
    cairo_new_path(cr);
    cairo_move_to(cr, std::cos(a) * f.rx * 0.3, std::sin(a) * f.ry * 0.3);
    cairo_line_to(cr, std::cos(a) * f.rx * 0.8, std::sin(a) * f.ry * 0.8);
    cairo_stroke(cr);
  }
  draw::SetColor(cr, f.core);
  cairo_new_path(cr);
  draw::Ellipse(cr, 0, 0, f.rx * 0.27, f.ry * 0.27);
  cairo_fill(cr);
  for (int i = 0; i < 22; ++i) {
    const double a = i * 2 * M_PI / 22;
    // Seeds alternate between 0.38 and 0.43 of the radius. An even count lets the pattern close
    // without two equal neighbours.
    const double r = 0.38 + 0.05 * (i % 2);
    Seed(cr, std::cos(a) * f.rx * r, std::sin(a) * f.ry * r, a + M_PI / 2, 5, palette::outline);
  }
}

void CoconutFace(cairo_t* cr, const FruitLook& f) {
  draw::SetColor(cr, f.core);
  cairo_new_path(cr);
  // The slightly different tone over the inner 0.6 of the radius reads as the hollow inside the
  // thick white flesh.
  draw::Ellipse(cr, 0, 0, f.rx * 0.6, f.ry * 0.6);
  cairo_fill(cr);
  draw::Highlight(cr, -f.rx * 0.2, -f.ry * 0.25, f.rx * 0.18, f.ry * 0.12, -0.5, 0.7);
}

void StrawberryFace(cairo_t* cr, const FruitLook& f) {
  draw::SetColor(cr, f.core);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -f.ry * 0.6);
  cairo_curve_to(cr, f.rx * 0.35, -f.ry * 0.3, f.rx * 0.2, f.ry * 0.4, 0, f.ry * 0.75);
  cairo_curve_to(cr, -f.rx * 0.2, f.ry * 0.4, -f.rx * 0.35, -f.ry * 0.3, 0, -f.ry * 0.6);
  cairo_fill(cr);
  // Smaller, translucent seeds follow the same grid as those on the skin.
  StrawberrySeeds(cr, f, palette::yellow.WithAlpha(0.6), 2.5);
}

// The row's position becomes the "index" written by DrawFruits, so inserting or reordering rows
// changes the numbers of the fruits after them. Drawing callbacks refer to the rows directly.
const FruitLook kFruits[] = {
    {"apple", palette::red, palette::cream, palette::cream.Darker(0.08), palette::cream, Hex(0xfff09a),
     92, 88, 0.08, AppleShape, NoDetail, AppleTop, AppleFace},
    {"orange", palette::orange, Hex(0xffa32e), {}, Hex(0xfff0d0), Hex(0xffa01e),
     90, 90, 0.08, Round, OrangeSkin, NoDetail, CitrusFace},
    {"watermelon", palette::green, Hex(0xff3d5a), {}, Hex(0xf2ffd8), Hex(0xff2d4f),
     108, 92, 0.12, Round, WatermelonSkin, NoDetail, WatermelonFace},
    {"lemon", palette::yellow, Hex(0xfff07a), {}, Hex(0xfffbe0), Hex(0xfff23a),
     100, 74, 0.07, LemonShape, NoDetail, NoDetail, CitrusFace},
    {"pear", Hex(0xb9d83a), Hex(0xf7f3c8), Hex(0xe9e2a8), Hex(0xf7f3c8), Hex(0xf2f7b0),
     84, 96, 0.07, PearShape, NoDetail, PearTop, PearFace},
    {"plum", palette::purple, Hex(0xffc83a), {}, Hex(0xffc83a), Hex(0xc23dd8),
     86, 88, 0.08, Round, PlumSkin, PlumTop, PlumFace},
    {"kiwi", Hex(0x9a6a3a), Hex(0x7fd12e), Hex(0xf5f7d0), Hex(0xdaf5a0), Hex(0x9be03a),
     92, 80, 0.07, Round, KiwiSkin, NoDetail, KiwiFace},
    {"coconut", Hex(0x6b4126), palette::white, Hex(0xf2f7fa), palette::white, Hex(0xf7fbff),
     90, 90, 0.13, Round, CoconutSkin, NoDetail, CoconutFace},
    {"strawberry", Hex(0xf0283c), Hex(0xff6a7a), Hex(0xffd6da), Hex(0xff6a7a), Hex(0xff2e4a),
     80, 92, 0.1, StrawberryShape, StrawberrySkin, StrawberryTop, StrawberryFace},
};

// Wraps the row's shape as a path function for the draw helpers. It keeps a reference, so the row
// must outlive the result; the table's rows do.
draw::PathFn BodyPath(const FruitLook& f) {
  return [&f](cairo_t* cr) { f.shape(cr, f); };
}

void DrawWhole(cairo_t* cr, const FruitLook& f) {
  // Puts the origin at the body's centre, 6 px below the middle of the canvas. The move isn't
  // undone here, and DrawFruits accounts for the 6 px in the position it passes.
  cairo_translate(cr, kSize / 2.0, kSize / 2.0 + 6);
  draw::DropShadow(cr, 8, f.ry * 0.9, f.rx * 0.9, f.ry * 0.18, 0.25);
  auto body = BodyPath(f);
  draw::FillShaded(cr, body, f.skin, -f.rx * 0.35, -f.ry * 0.4, std::max(f.rx, f.ry) * 1.5);
  cairo_save(cr);
  // The fill just above emptied the path, so the clip gets the body alone.
  body(cr);
  cairo_clip(cr);
  f.skinDetail(cr, f);
  // A dark rim on the lower right adds volume over the detail.
  cairo_pattern_t* rim = cairo_pattern_create_radial(-f.rx * 0.3, -f.ry * 0.35, f.rx * 0.9, -f.rx * 0.3, -f.ry * 0.35,
                                                     f.rx * 1.7);
  // Transparent up to 0.9 rx from a point at the upper left, then darker with distance. For a
  // round fruit of radius 90 the lower right edge is about 131 px away, between the circles of 81
  // and 153, which gives an alpha of about 0.25.
  cairo_pattern_add_color_stop_rgba(rim, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(rim, 1, 0, 0, 0.1, 0.35);
  cairo_set_source(cr, rim);
  cairo_paint(cr);
  cairo_pattern_destroy(rim);
  // The clip has to go before the outline, or it would cut off the outer half of the stroke.
  cairo_restore(cr);
  draw::Outline(cr, body, kOutline);
  draw::Highlight(cr, -f.rx * 0.42, -f.ry * 0.42, f.rx * 0.24, f.ry * 0.14, -0.7);
  draw::Highlight(cr, -f.rx * 0.62, -f.ry * 0.08, f.rx * 0.06, f.ry * 0.06, 0, 0.7);
  // Drawn last and without a clip, because stems and leaves reach beyond the body and over its
  // outline.
  f.top(cr, f);
}

/// One half of the cut: `side` -1 is the left half, +1 the right one.
void DrawHalf(cairo_t* cr, const FruitLook& f, int side) {
  // The half canvas shows the whole canvas from x = 0 (left) or from
  // kSize - kHalfWidth (right); the cut lies on the whole canvas's centre line.
  const double offset = side < 0 ? 0 : -(kSize - kHalfWidth);
  // On the left canvas the cut lands at x = 120 of 130. On the right one the offset is -110, so it
  // lands at x = 10. The drawing code below can therefore use x = 0 as the cut for both.
  cairo_translate(cr, offset + kSize / 2.0, kSize / 2.0 + 6);
  auto body = BodyPath(f);
  // Covers everything on one side of the cut, and is made larger than the canvas so that it trims
  // nothing else.
  auto keepSide = [side](cairo_t* c) {
    if (side < 0)
      cairo_rectangle(c, -kSize, -kSize, kSize, 2 * kSize);
    else
      cairo_rectangle(c, 0, -kSize, kSize, 2 * kSize);
  };

  cairo_save(cr);
  keepSide(cr);
  cairo_clip(cr);
  // Fills the whole half with skin; the smaller shapes painted over it leave the rind showing as a
  // rim.
  draw::FillShaded(cr, body, f.skin, -f.rx * 0.35, -f.ry * 0.4, std::max(f.rx, f.ry) * 1.5);
  // The cut face: pith ring, then flesh inset by the rind.
  const double inset = 1 - f.rindFraction;
  // Makes the body's path shrunk about its centre. Restoring the scale inside the function leaves
  // the gradient that follows in normal pixels.
  auto inner = [&f](double scale) {
    return [&f, scale](cairo_t* c) {
      cairo_save(c);
      cairo_scale(c, scale, scale);
      f.shape(c, f);
      cairo_restore(c);
    };
  };
  draw::FillShaded(cr, inner(inset), f.pith, 0, 0, f.rx * 1.4);
  // When pith and flesh have the same red and green, the flesh reaches the rind and no ring
  // appears. Otherwise a ring of 0.06 remains: the orange has an inset of 0.92 and flesh at 0.86.
  const double fleshScale = f.pith.r == f.flesh.r && f.pith.g == f.flesh.g ? inset : inset - 0.06;
  draw::FillShaded(cr, inner(fleshScale), f.flesh, -f.rx * 0.2, -f.ry * 0.2, f.rx * 1.2);
  // The nested save confines the flesh clip to the face detail, while the clip to one side stays
  // in force for the outline.
  cairo_save(cr);
  inner(fleshScale)(cr);
  cairo_clip(cr);
  f.faceDetail(cr, f);
  cairo_restore(cr);
  // Still clipped to one side, so the outline follows the curved edge and stops at the cut.
  draw::Outline(cr, body, kOutline);
  cairo_restore(cr);
  // The straight cut edge, drawn within the body only.
  cairo_save(cr);
  // Clips to the whole body because the clip to one side is gone by now. The 7 px line can thus
  // extend 3.5 px past the cut, within the 10 px margin.
  body(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -kSize);
  cairo_line_to(cr, 0, kSize);
  draw::SetColor(cr, palette::outline);
  cairo_set_line_width(cr, kOutline);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Juice shine on the face.
  draw::Highlight(cr, side * f.rx * 0.45, -f.ry * 0.35, f.rx * 0.12, f.ry * 0.2, 0, 0.45);
}

}  // namespace

// Adds three pictures for each fruit, then a manifest entry that ties them together through the
// names Add returned.
void DrawFruits(ArtSet& art) {
  // The distance between the centres of a half canvas and the whole one, in world units. The left
  // canvas is centred at x = 65 of the whole picture, whose centre is 120, so the shift is 55 px.
  // Placing the halves by it makes them line up with the whole fruit.
  const double halfShift = (kSize - kHalfWidth) / 2.0 / kWorldPixelsPerUnit;
  // The reference is needed twice: the callbacks keep it, and the index below is computed from the
  // row's address. A copy would break both.
  for (const FruitLook& f : kFruits) {
    const std::string base = std::string("sprites/fruits/") + f.name;
    // The vertical fraction, 0.5 - 6 / 240 = 0.475, is the body's centre counted from the bottom
    // edge. It must follow the 6 px shift in DrawWhole and DrawHalf.
    const std::string whole = art.Add(base, kSize, kSize, {0.5, 0.5 - 6.0 / kSize}, kWorldPixelsPerUnit,
                                      [&f](cairo_t* cr) { DrawWhole(cr, f); });
    const std::string left = art.Add(base + "_half1", kHalfWidth, kSize, {0.5, 0.5 - 6.0 / kSize},
                                     kWorldPixelsPerUnit, [&f](cairo_t* cr) { DrawHalf(cr, f, -1); });
    const std::string right = art.Add(base + "_half2", kHalfWidth, kSize, {0.5, 0.5 - 6.0 / kSize},
                                      kWorldPixelsPerUnit, [&f](cairo_t* cr) { DrawHalf(cr, f, +1); });
    // The radius is the larger of the two, so the lemon with 100 by 74 px is listed with 100 px
    // converted to world units.
    art.AddSection("fruits", {{"index", &f - kFruits},
                              {"name", f.name},
                              {"sprite", whole},
                              {"halves", {left, right}},
                              {"halfOffsets", {{-halfShift, 0.0}, {halfShift, 0.0}}},
                              {"radius", std::max(f.rx, f.ry) / kWorldPixelsPerUnit},
                              {"splashColor", f.splash.Array()}});
  }
}
