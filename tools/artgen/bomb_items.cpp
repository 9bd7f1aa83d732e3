// The bomb with its explosion animation, and the three power-up items.
#include <cmath>
#include <string>

#include "tools/artgen/draw.h"
#include "tools/artgen/families.h"

namespace {

// The bomb and the item orbs share this canvas size, while the explosion frames have a larger one
// of their own.
constexpr int kSize = 240;
constexpr double kOutline = 7;
// Must be at least 2, because DrawExplosion divides by one less than this to get its time.
constexpr int kExplosionFrames = 8;
constexpr int kExplosionSize = 600;  // three world units

// Paints from the outside in: an orange halo, an eight-pointed yellow star, then a small white
// glow that hides the star's middle. A size of 22 gives a halo of radius 35.2 and inner star
// corners at 6.6.
void Spark(cairo_t* cr, double x, double y, double size) {
  draw::Glow(cr, x, y, size * 1.6, palette::orange.WithAlpha(0.8));
  cairo_new_path(cr);
  draw::Star(cr, x, y, size, size * 0.3, 8, 0.2);
  draw::SetColor(cr, palette::yellow);
  cairo_fill(cr);
  draw::Glow(cr, x, y, size * 0.6, palette::white, 0.3);
}

// Paints back to front, so the shadow, cap and fuse come before the body that covers their near
// parts. The centre (112, 136) sits left of and below the canvas centre to make room for the fuse
// and spark. DrawBombAndItems repeats the same two numbers, so move both together.
void DrawBomb(cairo_t* cr) {
  const double cx = 112, cy = 136, r = 78;
  draw::DropShadow(cr, cx + 8, cy + r * 0.92, r * 0.85, r * 0.16, 0.28);
  // The fuse leaves from a cap on the upper right.
  cairo_save(cr);
  cairo_translate(cr, cx + r * 0.55, cy - r * 0.62);
  // The eighth turn makes the cap's upward axis point to the upper right, away from the body's
  // centre.
  cairo_rotate(cr, M_PI / 4);
  auto cap = [](cairo_t* c) { draw::RoundedRect(c, -22, -20, 44, 26, 6); };
  draw::Solid(cr, cap, palette::steel.Darker(0.3), -8, -16, 40, kOutline * 0.8);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx + r * 0.68, cy - r * 0.78);
  cairo_curve_to(cr, cx + r * 0.85, cy - r * 1.2, cx + r * 1.25, cy - r * 1.05, cx + r * 1.2, cy - r * 1.35);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  draw::SetColor(cr, palette::outline);
  cairo_set_line_width(cr, 12);
  // Keeping the path lets the same curve be stroked again: 6 px of cream over 12 px of dark leaves
  // a 3 px border on both sides.
  cairo_stroke_preserve(cr);
  draw::SetColor(cr, palette::cream.Darker(0.2));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // Shared by the shaded body and by the clip for the red marking, so the two edges match exactly.
  auto body = [&](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * M_PI); };
  draw::Solid(cr, body, palette::charcoal, cx - r * 0.35, cy - r * 0.4, r * 1.4, kOutline);
  draw::Highlight(cr, cx - r * 0.38, cy - r * 0.42, r * 0.28, r * 0.16, -0.7, 0.75);
  draw::Highlight(cr, cx - r * 0.62, cy - r * 0.05, r * 0.06, r * 0.06, 0, 0.6);
  // A red danger band makes the bomb read instantly among the fruits.
  cairo_save(cr);
  // Adds straight to the current path, which is empty here because the last fill inside Highlight
  // consumed it.
  body(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  draw::Ellipse(cr, cx, cy + r * 0.18, r * 1.1, r * 0.32);
  draw::Ellipse(cr, cx, cy + r * 0.02, r * 1.1, r * 0.3);
  // Even-odd filling leaves out the area where the two ellipses overlap. On the centre column that
  // gives red from about cy - 21.8 to cy - 10.9 and again from cy + 25 to cy + 39. Their
  // half-width of 1.1 r passes the body's edge, so the clip trims the ends. The rule is graphics
  // state and goes away with the restore below.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  draw::SetColor(cr, palette::red.WithAlpha(0.9));
  cairo_fill(cr);
  cairo_restore(cr);
  // Comes last so that the spark covers the fuse's tip, which ends at this same point.
  Spark(cr, cx + r * 1.2, cy - r * 1.35, 22);
}

// t runs from 0 (the first frame) to 1 (the last).
void DrawExplosion(cairo_t* cr, int frame) {
  // The cast avoids integer division, which would give 0 for every frame but the last.
  const double t = static_cast<double>(frame) / (kExplosionFrames - 1);
  const double c = kExplosionSize / 2.0;
  const double fade = 1 - t;
  // Smoke ring: grey puffs on a widening circle, fading out at the end.
  if (t > 0.2) {
    // With eight frames the smoke starts at frame 2, where t is about 0.29 and the ring about 143.
    // Its alpha stays capped at 1 through frame 3, is about 0.77 at frame 4 and reaches 0 at frame
    // 7.
    const double ring = 100 + 150 * t, alpha = std::min(1.0, (1 - t) * 1.8);
    for (int i = 0; i < 16; ++i) {
      const double a = i * 2 * M_PI / 16 + t * 0.4;
      // The sine varies the size by up to 10 px from puff to puff, yet depends on the index alone,
      // so a puff keeps its character from frame to frame.
      const double puff = 40 + 30 * t + 10 * std::sin(i * 1.7);
      draw::Glow(cr, c + std::cos(a) * ring, c + std::sin(a) * ring, puff * 1.2, Hex(0x4a4452, alpha), 0.55);
      draw::Glow(cr, c + std::cos(a) * ring - 8, c + std::sin(a) * ring - 10, puff * 0.7,
                 Hex(0x8a8494, alpha * 0.8), 0.3);
    }
  }
  // Fireball: layered blobs from dark red to yellow, largest around a third in.
  const double fire = t < 0.3 ? 130 + 400 * t : 250 * std::max(0.0, 1 - (t - 0.3) * 1.35);
  // The two branches above meet at 250 when t is 0.3. The radius runs from 130 at frame 0 to about
  // 244 at frame 2, 207 at frame 3 and 14 at frame 7.
  if (fire > 1) {
    const Rgba layers[] = {palette::red.Darker(0.2), palette::orange, palette::yellow, palette::cream};
    for (int l = 0; l < 4; ++l) {
      // The layers shrink to 1, 0.8, 0.6 and 0.4 of the fireball, and the later, brighter ones go
      // on top, so the dark red remains as a rim.
      const double radius = fire * (1 - l * 0.2);
      for (int i = 0; i < 9; ++i) {
        const double a = i * 2 * M_PI / 9 + l * 0.5;
        const double d = radius * 0.3;
        draw::Glow(cr, c + std::cos(a) * d, c + std::sin(a) * d, radius * 0.75, layers[l].WithAlpha(0.9 * fade + 0.1),
                   0.6);
      }
    }
  }
  // Flash: a white burst with rays in the first frames.
  if (t < 0.45) {
    // Falls from 1 to 0 exactly at the cutoff, so the flash ends without a jump. Frames 0 to 3
    // show it, the last at about 0.05.
    const double flash = 1 - t / 0.45;
    draw::Glow(cr, c, c, 120 + 200 * t, palette::white.WithAlpha(flash), 0.25);
    cairo_new_path(cr);
    draw::Star(cr, c, c, 150 + 250 * t, 40, 10, t);
    draw::SetColor(cr, palette::yellow.Lighter(0.5).WithAlpha(flash * 0.8));
    cairo_fill(cr);
  }
  // Debris sparks flying out.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 12; ++i) {
    const double a = i * 2 * M_PI / 12 + 0.3;
    // The tail shortens as it flies: the outer end is at 100 + 190 t, so it stops at 290, inside
    // the 300 px half canvas.
    const double d0 = 60 + 230 * t, d1 = d0 + 40 * fade;
    cairo_new_path(cr);
    cairo_move_to(cr, c + std::cos(a) * d0, c + std::sin(a) * d0);
    cairo_line_to(cr, c + std::cos(a) * d1, c + std::sin(a) * d1);
    draw::SetColor(cr, palette::yellow.WithAlpha(fade));
    cairo_set_line_width(cr, 8 * fade + 1);
    cairo_stroke(cr);
  }
}

// One row of the item table. The emblem draws around the origin at roughly radius r, so the caller
// must move the origin to the orb's centre first.
struct ItemLook {
  const char* name;
  Rgba color;
  void (*emblem)(cairo_t*, double r);
};

void Snowflake(cairo_t* cr, double r) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The whole dark flake is drawn before the white one. Doing both strokes arm by arm would lay
  // dark edges over white arms already drawn where they meet.
  for (int pass = 0; pass < 2; ++pass) {
    draw::SetColor(cr, pass == 0 ? Hex(0x1c4f8a) : palette::white);
    cairo_set_line_width(cr, pass == 0 ? 16 : 8);
    for (int i = 0; i < 6; ++i) {
      // Saving and restoring around an arm keeps the turns from adding up, as i * 60 degrees is
      // already the full angle.
      cairo_save(cr);
      cairo_rotate(cr, i * M_PI / 3);
      cairo_new_path(cr);
      cairo_move_to(cr, 0, 0);
      cairo_line_to(cr, 0, -r);
      cairo_move_to(cr, 0, -r * 0.55);
      cairo_line_to(cr, r * 0.25, -r * 0.78);
      cairo_move_to(cr, 0, -r * 0.55);
      cairo_line_to(cr, -r * 0.25, -r * 0.78);
      cairo_stroke(cr);
      cairo_restore(cr);
    }
  }
}

void Flame(cairo_t* cr, double r) {
  // Returns a path function for a flame scaled by s. Both values are captured by copy because the
  // inner function outlives this call.
  auto flame = [r](double s) {
    return [r, s](cairo_t* c) {
      const double h = r * s;
      cairo_move_to(c, 0, -h * 1.1);
      cairo_curve_to(c, h * 0.25, -h * 0.6, h * 0.85, -h * 0.3, h * 0.6, h * 0.45);
      cairo_curve_to(c, h * 0.45, h * 0.85, -h * 0.45, h * 0.85, -h * 0.6, h * 0.45);
      cairo_curve_to(c, -h * 0.8, 0, -h * 0.3, -h * 0.3, 0, -h * 1.1);
      cairo_close_path(c);
    };
  };
  draw::Solid(cr, flame(1), palette::yellow, 0, r * 0.2, r, 6);
  draw::FillShaded(cr, flame(0.55), palette::white, 0, r * 0.3, r * 0.5);
  // A lightning bolt across the flame.
  auto bolt = [r](cairo_t* c) {
    cairo_move_to(c, r * 0.15, -r * 0.6);
    cairo_line_to(c, -r * 0.3, r * 0.1);
    cairo_line_to(c, 0, r * 0.1);
    cairo_line_to(c, -r * 0.15, r * 0.65);
    cairo_line_to(c, r * 0.32, -r * 0.12);
    cairo_line_to(c, r * 0.02, -r * 0.12);
    cairo_close_path(c);
  };
  draw::Solid(cr, bolt, palette::white, 0, 0, r, 5);
}

void TimesTwo(cairo_t* cr, double r) {
  auto text = [r](cairo_t* c) { draw::TextPath(c, "x2", r * 1.25, 0, 0); };
  // The stroke comes before the fill, the reverse of draw::Solid. The fill then covers the inner
  // half of the 16 px stroke, leaving 8 px around the glyphs and their full shape visible.
  draw::Outline(cr, text, 16, Hex(0x7a4a00));
  draw::FillVertical(cr, text, palette::white, palette::cream, -r * 0.5, r * 0.5);
}

const ItemLook kItems[] = {
    {"item_freeze", palette::ice, Snowflake},
    {"item_frenzy", palette::orange, Flame},
    {"item_double", palette::gold, TimesTwo},
};

// The emblem goes between the orb and the final highlight, so the shine lies over it as if it were
// under glass.
void DrawItem(cairo_t* cr, const ItemLook& item) {
  const double c = kSize / 2.0, r = 74;
  draw::Glow(cr, c, c, 118, item.color.Lighter(0.3).WithAlpha(0.7), 0.45);
  auto orb = [&](cairo_t* cc) { cairo_arc(cc, c, c, r, 0, 2 * M_PI); };
  draw::Solid(cr, orb, item.color, c - r * 0.3, c - r * 0.4, r * 1.5, kOutline);
  // An inner rim ring gives the orb a glassy depth.
  cairo_new_path(cr);
  cairo_arc(cr, c, c, r - 12, 0, 2 * M_PI);
  draw::SetColor(cr, palette::white.WithAlpha(0.35));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_save(cr);
  // Besides the origin, the save and restore here also contain the line caps and widths that the
  // emblems set.
  cairo_translate(cr, c, c + 2);
  item.emblem(cr, r * 0.62);
  cairo_restore(cr);
  draw::Highlight(cr, c - r * 0.4, c - r * 0.48, r * 0.3, r * 0.15, -0.7, 0.8);
}

}  // namespace

void DrawBombAndItems(ArtSet& art) {
  // The two fractions are the bomb's centre in DrawBomb, with y counted from the bottom edge: 112
  // / 240 is about 0.467 and 1 - 136 / 240 about 0.433.
  art.Add("sprites/bomb/bomb", kSize, kSize, {112.0 / kSize, 1 - 136.0 / kSize}, kWorldPixelsPerUnit, DrawBomb);
  std::vector<std::string> frames;
  for (int i = 0; i < kExplosionFrames; ++i)
    frames.push_back(art.Add("sprites/bomb/explosion_" + std::to_string(i), kExplosionSize, kExplosionSize, {},
                             kWorldPixelsPerUnit, [i](cairo_t* cr) { DrawExplosion(cr, i); }));
  // Takes the names that Add returned, in playing order. Eight frames at 16 per second last half a
  // second.
  art.AddSection("animations", {{"name", "explosion"}, {"frames", frames}, {"framesPerSecond", 16}});
  // Iterating by reference matters, because the callback below keeps a reference to the row. The
  // table outlives the loop; a copy made per pass would not.
  for (const ItemLook& item : kItems)
    art.Add(std::string("sprites/items/") + item.name, kSize, kSize, {}, kWorldPixelsPerUnit,
            [&item](cairo_t* cr) { DrawItem(cr, item); });
}
