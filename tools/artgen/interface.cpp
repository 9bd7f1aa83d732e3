// Interface pictures, in pixels of the 1080 x 1920 reference canvas: the logo,
// panels, pill buttons, round icon buttons, small icons and shop pieces.
#include <cmath>
#include <string>

#include "tools/artgen/draw.h"
#include "tools/artgen/families.h"

namespace {

// Paints the interface pictures with cairo, building each from layers in which later shapes cover
// earlier ones. DrawInterface at the end holds the tables that pair picture names with colours and
// painting functions. Two kinds of function must not be mixed up: a glyph only builds a path in a
// unit box, which RoundButton then scales, strokes and fills, while the others work in pixels and
// paint themselves. Their coordinates are fixed, so each fits just the picture size it is
// registered with.
constexpr double kOutline = 7;

/// A glossy raised shape: a darker lip below, a gradient body and a gloss band.
void Raised(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgba& color) {
  // Lip and body overlap: the body covers all but the lowest tenth of the height, which stays
  // visible as the dark edge. On the 124-pixel pill that is about 12 pixels.
  auto lip = [&](cairo_t* c) { draw::RoundedRect(c, x, y + h * 0.1, w, h * 0.9, radius); };
  auto body = [&](cairo_t* c) { draw::RoundedRect(c, x, y, w, h * 0.9, radius); };
  draw::FillVertical(cr, lip, color.Darker(0.45), color.Darker(0.55), y, y + h);
  draw::FillVertical(cr, body, color.Lighter(0.25), color.Darker(0.1), y, y + h * 0.9);
  // Follows the full height, around lip and body together, and comes after both fills so that they
  // cannot cover its inner half.
  draw::Outline(cr, [&](cairo_t* c) { draw::RoundedRect(c, x, y, w, h, radius); }, kOutline);
  // Inset from both sides by 0.35 of the radius to stay clear of the round ends: on the pill, 21.7
  // pixels each, which leaves a band about 361 wide.
  auto gloss = [&](cairo_t* c) {
    draw::RoundedRect(c, x + radius * 0.35, y + h * 0.08, w - radius * 0.7, h * 0.36, radius * 0.6);
  };
  draw::FillVertical(cr, gloss, palette::white.WithAlpha(0.6), palette::white.WithAlpha(0.08), y, y + h * 0.45);
}

// The shape leaves 8 pixels at the sides and 10 below in the 420 x 140 picture, room for the outer
// half of the outline.
void PillButton(cairo_t* cr, const Rgba& color) {
  draw::DropShadow(cr, 210, 128, 200, 14, 0.3);
  Raised(cr, 8, 6, 404, 124, 62, color);
}

/// A round raised button; `glyph` draws its white symbol in a box of +-1.
void RoundButton(cairo_t* cr, const Rgba& color, void (*glyph)(cairo_t*)) {
  const double c = 80, r = 70;
  draw::DropShadow(cr, c, c + 70, 60, 8, 0.3);
  // The lip sits 8 pixels lower than the face drawn later, which leaves a dark crescent below. Its
  // outlined bottom reaches 86 + 70 + 3.5 = 159.5, so a larger radius or offset would be cut off
  // at 160.
  auto lip = [&](cairo_t* cc) { cairo_arc(cc, c, c + 6, r, 0, 2 * M_PI); };
  draw::FillShaded(cr, lip, color.Darker(0.5), c, c, r);
  draw::Outline(cr, lip, kOutline);
  auto face = [&](cairo_t* cc) { cairo_arc(cc, c, c - 2, r, 0, 2 * M_PI); };
  draw::Solid(cr, face, color, c - r * 0.3, c - r * 0.4, r * 1.4, kOutline);
  cairo_save(cr);
  cairo_translate(cr, c, c - 2);
  // One glyph unit becomes 34 pixels, so the box of +-1 covers 68 of the face's 140 pixels.
  cairo_scale(cr, 34, 34);
  // Drops any path left from the face; otherwise it would be painted with the glyph, or a glyph
  // opening with an arc would be joined to it by a line.
  cairo_new_path(cr);
  glyph(cr);
  // Cairo's path is not part of the saved state, so the glyph survives this restore with its
  // points already in place. The line width does follow the current scale: a 10 set before
  // restoring would mean 340 pixels.
  cairo_restore(cr);
  // The glyph path was built in scaled space; stroke and fill it in pixels.
  draw::SetColor(cr, palette::outline);
  cairo_set_line_width(cr, 10);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Preserve keeps the path for the white fill, which then covers the inner 5 pixels of the stroke
  // and leaves 5 as outline.
  cairo_stroke_preserve(cr);
  draw::SetColor(cr, palette::white);
  cairo_fill(cr);
  draw::Highlight(cr, c - r * 0.35, c - r * 0.5, r * 0.35, r * 0.14, -0.5, 0.5);
}

// Glyphs: filled paths within -1..1.
void Play(cairo_t* cr) {
  cairo_move_to(cr, -0.55, -0.85);
  cairo_line_to(cr, 0.9, 0);
  cairo_line_to(cr, -0.55, 0.85);
  cairo_close_path(cr);
}
// Both bars have to be in one path when RoundButton paints, so this counts on RoundedRect adding
// to the path instead of clearing it.
void Pause(cairo_t* cr) {
  draw::RoundedRect(cr, -0.7, -0.8, 0.5, 1.6, 0.12);
  draw::RoundedRect(cr, 0.2, -0.8, 0.5, 1.6, 0.12);
}
void Home(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.95);
  cairo_line_to(cr, 1, -0.05);
  cairo_line_to(cr, 0.72, -0.05);
  cairo_line_to(cr, 0.72, 0.85);
  cairo_line_to(cr, 0.2, 0.85);
  cairo_line_to(cr, 0.2, 0.3);
  cairo_line_to(cr, -0.2, 0.3);
  cairo_line_to(cr, -0.2, 0.85);
  cairo_line_to(cr, -0.72, 0.85);
  cairo_line_to(cr, -0.72, -0.05);
  cairo_line_to(cr, -1, -0.05);
  cairo_close_path(cr);
}
void Replay(cairo_t* cr) {
  // A thick open ring with an arrow head at its end.
  cairo_arc(cr, 0, 0.08, 0.82, -M_PI * 0.35, M_PI * 1.35);
  // Runs back along the inner radius, so the two arcs close into a band 0.4 thick. The gap they
  // leave is 54 degrees wide, centred at the top.
  cairo_arc_negative(cr, 0, 0.08, 0.42, M_PI * 1.35, -M_PI * 0.35);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // The head lies over the band's upper right end and is wound the same way, so under cairo's
  // default winding rule the overlap stays filled.
  cairo_move_to(cr, 0.15, -0.95);
  cairo_line_to(cr, 0.95, -0.55);
  cairo_line_to(cr, 0.25, -0.05);
  cairo_close_path(cr);
}
void Shop(cairo_t* cr) {
  // A shopping bag with a handle.
  cairo_move_to(cr, -0.8, -0.35);
  cairo_line_to(cr, 0.8, -0.35);
  cairo_line_to(cr, 0.7, 0.9);
  cairo_line_to(cr, -0.7, 0.9);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // Over the top from right to left, then back along a smaller radius: a half ring 0.15 thick
  // standing on the bag's upper edge. With y pointing down, the negative direction from 0 to pi is
  // the one that passes above.
  cairo_arc_negative(cr, 0, -0.35, 0.45, 0, M_PI);
  cairo_line_to(cr, -0.3, -0.35);
  cairo_arc(cr, 0, -0.35, 0.3, M_PI, 0);
  cairo_close_path(cr);
}
void Close(cairo_t* cr) {
  // Points are transformed as they are added, so each bar keeps its turn after the restore, and
  // the second starts from an unturned state instead of adding to the first.
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, M_PI / 4 + i * M_PI / 2);
    draw::RoundedRect(cr, -0.95, -0.22, 1.9, 0.44, 0.2);
    cairo_restore(cr);
  }
}
// Shared by both sound glyphs; it ends at x = 0 and so leaves the right half to the waves or the
// cross.
void Speaker(cairo_t* cr) {
  cairo_move_to(cr, -0.95, -0.35);
  cairo_line_to(cr, -0.5, -0.35);
  cairo_line_to(cr, 0, -0.85);
  cairo_line_to(cr, 0, 0.85);
  cairo_line_to(cr, -0.5, 0.35);
  cairo_line_to(cr, -0.95, 0.35);
  cairo_close_path(cr);
}
void SoundOn(cairo_t* cr) {
  Speaker(cr);
  for (int i = 0; i < 2; ++i) {
    // The waves cover radii 0.35 to 0.52 and 0.75 to 0.92; with the centre at 0.05 the outer one
    // reaches 0.97, just inside the box.
    const double r0 = 0.35 + i * 0.4;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.05, 0, r0 + 0.17, -0.8, 0.8);
    cairo_arc_negative(cr, 0.05, 0, r0, 0.8, -0.8);
    cairo_close_path(cr);
  }
}
void SoundOff(cairo_t* cr) {
  Speaker(cr);
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    // Moving before turning makes both bars rotate about the cross's own centre; the other order
    // would swing them round the origin.
    cairo_translate(cr, 0.55, 0);
    cairo_rotate(cr, M_PI / 4 + i * M_PI / 2);
    draw::RoundedRect(cr, -0.42, -0.12, 0.84, 0.24, 0.1);
    cairo_restore(cr);
  }
}
// The three bars share a base at 0.85, for example -0.8 + 1.65 for the middle one. The gaps of
// 0.08 are under 3 pixels, so the outlines on either side fill them with dark.
void Leaderboard(cairo_t* cr) {
  draw::RoundedRect(cr, -0.95, -0.1, 0.58, 0.95, 0.08);
  draw::RoundedRect(cr, -0.29, -0.8, 0.58, 1.65, 0.08);
  draw::RoundedRect(cr, 0.37, 0.2, 0.58, 0.65, 0.08);
}
void StarGlyph(cairo_t* cr) { draw::Star(cr, 0, 0.08, 1, 0.45, 5); }
void Gear(cairo_t* cr) {
  // Eight square teeth on a wheel, and the axle's hole wound the other way.
  constexpr int kTeeth = 8;
  // A tooth takes about 20 of the 45 degrees each step has. The factor keeps it narrower than half
  // a step, which leaves room for the valley.
  constexpr double kOuter = 0.95, kInner = 0.7, kHalfTooth = M_PI / kTeeth * 0.45;
  for (int i = 0; i < kTeeth; ++i) {
    const double a = 2 * M_PI * i / kTeeth, next = 2 * M_PI * (i + 1) / kTeeth;
    cairo_arc(cr, 0, 0, kOuter, a - kHalfTooth, a + kHalfTooth);
    // cairo_arc first draws a line from the current point, and that line forms the tooth's side.
    // The 1.3 starts the valley 3 degrees further on, so the sides slope a little.
    cairo_arc(cr, 0, 0, kInner, a + kHalfTooth * 1.3, next - kHalfTooth * 1.3);
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // The opposite direction cancels the wheel's winding, so the fill leaves the centre open; a
  // plain cairo_arc would fill it.
  cairo_arc_negative(cr, 0, 0, 0.3, 2 * M_PI, 0);
  cairo_close_path(cr);
}

/// The maker's other games: four rounded tiles, like a shelf of app icons.
void MoreGames(cairo_t* cr) {
  // Tiles run from -0.82 to -0.1 and from 0.1 to 0.82, so the block is centred with a gap of 0.2
  // between them.
  for (double x : {-0.82, 0.1})
    for (double y : {-0.82, 0.1}) draw::RoundedRect(cr, x, y, 0.72, 0.72, 0.2);
}

void Knob(cairo_t* cr) {
  // A slider's knob: a round white stone the finger takes.
  draw::DropShadow(cr, 48, 84, 34, 6, 0.3);
  auto stone = [](cairo_t* c) { draw::Ellipse(c, 48, 48, 38, 38); };
  draw::Solid(cr, stone, palette::white, 38, 36, 50, 5);
  draw::Highlight(cr, 36, 32, 12, 5, -0.7, 0.75);
}

void Coin(cairo_t* cr) {
  draw::DropShadow(cr, 50, 88, 36, 6, 0.3);
  // The coin's thickness: an orange disc 6 pixels lower than the gold face, which covers all of it
  // but a rim at the bottom.
  auto edge = [](cairo_t* c) { draw::Ellipse(c, 48, 52, 40, 40); };
  draw::Solid(cr, edge, palette::orange, 48, 52, 40, 5);
  auto face = [](cairo_t* c) { draw::Ellipse(c, 48, 46, 40, 40); };
  draw::Solid(cr, face, palette::gold, 36, 34, 55, 5);
  cairo_new_path(cr);
  draw::Star(cr, 48, 47, 22, 10, 5);
  draw::SetColor(cr, palette::orange.Darker(0.1));
  cairo_fill(cr);
  draw::Highlight(cr, 34, 30, 13, 6, -0.7, 0.75);
}

// The score's mark: a bare sky-blue star, unlike the gold coin beside it.
void ScoreStar(cairo_t* cr) {
  auto star = [](cairo_t* c) { draw::Star(c, 48, 50, 44, 20, 5); };
  draw::Solid(cr, star, palette::cyan, 40, 38, 50, 6);
  draw::Highlight(cr, 38, 34, 8, 5, -0.6, 0.8);
}

void Clock(cairo_t* cr) {
  auto face = [](cairo_t* c) { cairo_arc(c, 48, 50, 38, 0, 2 * M_PI); };
  draw::Solid(cr, face, palette::white, 40, 40, 50, 8);
  auto bell = [](cairo_t* c) { draw::RoundedRect(c, 40, 2, 16, 12, 4); };
  draw::Solid(cr, bell, palette::red, 44, 4, 12, 4);
  draw::SetColor(cr, palette::outline);
  cairo_set_line_width(cr, 7);
  // The caps have to be set before the single stroke that draws both hands; they round the tips
  // and the place where the hands meet.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 48, 50);
  cairo_line_to(cr, 48, 26);
  cairo_move_to(cr, 48, 50);
  cairo_line_to(cr, 64, 58);
  cairo_stroke(cr);
}

void Trophy(cairo_t* cr) {
  auto cup = [](cairo_t* c) {
    cairo_move_to(c, 22, 10);
    cairo_line_to(c, 74, 10);
    cairo_curve_to(c, 74, 48, 62, 58, 48, 60);
    cairo_curve_to(c, 34, 58, 22, 48, 22, 10);
    cairo_close_path(c);
    draw::RoundedRect(c, 42, 58, 12, 16, 3);
    draw::RoundedRect(c, 28, 72, 40, 16, 5);
  };
  // Runs for -1 and 1, one handle per side, before the cup so that the bowl covers the inner
  // halves. The rings centre on x = 20 and 76, next to the bowl's upper corners at 22 and 74.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_arc(cr, 48 + side * 28, 26, 13, 0, 2 * M_PI);
    draw::SetColor(cr, palette::outline);
    cairo_set_line_width(cr, 13);
    // The same ring is stroked twice, 13 wide and then 5, which leaves 4 pixels of outline on both
    // sides of the gold.
    cairo_stroke_preserve(cr);
    draw::SetColor(cr, palette::gold.Darker(0.1));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
  draw::Solid(cr, cup, palette::gold, 36, 22, 55, 6);
  draw::Highlight(cr, 34, 24, 6, 12, 0, 0.7);
}

void FruitIcon(cairo_t* cr) {
  auto body = [](cairo_t* c) { draw::Ellipse(c, 48, 54, 36, 34); };
  draw::Solid(cr, body, palette::red, 36, 42, 55, 6);
  // The stem is drawn over the fruit, its foot 4 pixels below the fruit's top edge, so no gap
  // shows between them.
  draw::Limb(cr, 48, 24, 52, 8, 6, palette::brown, 3);
  auto leaf = [](cairo_t* c) {
    cairo_move_to(c, 52, 16);
    cairo_curve_to(c, 60, 4, 76, 6, 80, 12);
    cairo_curve_to(c, 72, 22, 60, 22, 52, 16);
    cairo_close_path(c);
  };
  draw::Solid(cr, leaf, palette::green, 64, 12, 20, 4);
  draw::Highlight(cr, 34, 42, 10, 6, -0.7, 0.8);
}

void ComboIcon(cairo_t* cr) {
  auto burst = [](cairo_t* c) { draw::Star(c, 48, 48, 44, 26, 10); };
  draw::Solid(cr, burst, palette::orange, 40, 40, 55, 5);
  auto bolt = [](cairo_t* c) {
    cairo_move_to(c, 54, 14);
    cairo_line_to(c, 32, 52);
    cairo_line_to(c, 48, 52);
    cairo_line_to(c, 40, 82);
    cairo_line_to(c, 66, 42);
    cairo_line_to(c, 50, 42);
    cairo_close_path(c);
  };
  draw::Solid(cr, bolt, palette::yellow.Lighter(0.3), 48, 40, 40, 4);
}

void Lock(cairo_t* cr) {
  cairo_new_path(cr);
  // With y pointing down, pi to 2 pi is the upper half. Both ends stop at y = 40, where the body
  // drawn later begins and covers the joint.
  cairo_arc(cr, 48, 40, 22, M_PI, 2 * M_PI);
  draw::SetColor(cr, palette::outline);
  cairo_set_line_width(cr, 18);
  cairo_stroke_preserve(cr);
  draw::SetColor(cr, palette::steel);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  auto body = [](cairo_t* c) { draw::RoundedRect(c, 16, 40, 64, 48, 10); };
  draw::Solid(cr, body, palette::gold, 30, 50, 60, 6);
  cairo_new_path(cr);
  cairo_arc(cr, 48, 58, 7, 0, 2 * M_PI);
  // Starts a second contour that overlaps the circle and turns the same way, so one fill merges
  // both into a keyhole.
  cairo_move_to(cr, 45, 60);
  cairo_line_to(cr, 51, 60);
  cairo_line_to(cr, 53, 76);
  cairo_line_to(cr, 43, 76);
  cairo_close_path(cr);
  draw::SetColor(cr, palette::outline);
  cairo_fill(cr);
}

// The mark is an open line, not a shape: its body and its border are two strokes of the same path,
// 26 and 13 wide, which leaves a dark rim of 6.5 pixels.
void Check(cairo_t* cr) {
  auto tick = [](cairo_t* c) {
    cairo_move_to(c, 12, 50);
    cairo_line_to(c, 36, 76);
    cairo_line_to(c, 84, 20);
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  tick(cr);
  draw::SetColor(cr, palette::outline);
  cairo_set_line_width(cr, 26);
  cairo_stroke(cr);
  // The plain stroke above used up the path, so the tick is built a second time.
  cairo_new_path(cr);
  tick(cr);
  draw::SetColor(cr, palette::lime);
  cairo_set_line_width(cr, 13);
  cairo_stroke(cr);
}

// The outer box starts at 6 and has a radius of 42, so its corner curves end at pixel 48, the
// border DrawInterface records for this sprite. Change these numbers together, or stretching will
// bend the corners.
void Panel(cairo_t* cr) {
  // A uniform 48-pixel rounded border, so it stretches cleanly as a 9-slice.
  auto box = [](cairo_t* c) { draw::RoundedRect(c, 6, 6, 244, 244, 42); };
  // Opaque: what lies under a panel (the home screen under the shop) must not show through.
  draw::FillVertical(cr, box, Hex(0x2a1f4a), Hex(0x150f2a), 6, 250);
  draw::Outline(cr, box, 6, Hex(0x8f7ae0, 0.9));
  auto inner = [](cairo_t* c) { draw::RoundedRect(c, 16, 16, 224, 224, 34); };
  draw::Outline(cr, inner, 2, palette::white.WithAlpha(0.18));
}

// Only the upper corners are round; the sides run straight down to y = 116, so the lower edge
// stays flat.
void Tab(cairo_t* cr) {
  auto tab = [](cairo_t* c) {
    cairo_move_to(c, 4, 116);
    cairo_line_to(c, 4, 34);
    cairo_arc(c, 34, 34, 30, M_PI, 3 * M_PI / 2);
    cairo_line_to(c, 286, 4);
    cairo_arc(c, 286, 34, 30, 3 * M_PI / 2, 2 * M_PI);
    cairo_line_to(c, 316, 116);
    cairo_close_path(c);
  };
  draw::FillVertical(cr, tab, Hex(0x5a46b0), Hex(0x2e2166), 4, 116);
  draw::Outline(cr, tab, 6);
  // The gloss reaches zero alpha at y = 52, exactly where its shape ends, so no lower edge shows.
  draw::FillVertical(cr, [](cairo_t* c) { draw::RoundedRect(c, 20, 12, 280, 40, 20); },
                     palette::white.WithAlpha(0.35), palette::white.WithAlpha(0.0), 12, 52);
}

void Row(cairo_t* cr) {
  // White with a soft bottom shade so a tint keeps some depth.
  auto row = [](cairo_t* c) { draw::RoundedRect(c, 4, 4, 892, 172, 32); };
  // The lower shade is 216 of 255, so the bottom is about 15 % darker than the top.
  draw::FillVertical(cr, row, palette::white, Hex(0xd8d8d8), 4, 176);
  draw::Outline(cr, row, 5, Hex(0x9a9a9a));
}

void Logo(cairo_t* cr) {
  const std::string title = "LANECUTTER";
  // Sized so that the title with its outline spans about 920 pixels.
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  // A trial size used for measuring. The font chosen above has to be the one TextPath draws with,
  // or the width found here says nothing about the title.
  cairo_set_font_size(cr, 100);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, title.c_str(), &ext);
  // Text width grows in step with the size: were the title 750 wide at 100, size 120 would make it
  // 900. The measured width must not be zero.
  const double size = 100 * 900 / ext.width, cx = 520, cy = 200;
  auto text = [&](cairo_t* c) { draw::TextPath(c, title, size, cx, cy); };
  // The slash: a bright blade streak behind the title (the letters stay
  // whole in front of it), its ends showing either side, with juice drops.
  cairo_save(cr);
  // Moving the origin to the title's centre lets the blade be described around (0, 0) and tilt
  // about that point. The negative angle lifts its right end.
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -0.2);
  auto blade = [](cairo_t* c) {
    cairo_move_to(c, -500, 6);
    cairo_curve_to(c, -150, -14, 200, -16, 510, -2);
    cairo_curve_to(c, 200, 8, -150, 16, -500, 6);
    cairo_close_path(c);
  };
  draw::Outline(cr, blade, 10, palette::outline.WithAlpha(0.8));
  draw::FillVertical(cr, blade, palette::white, palette::cyan.Lighter(0.5), -16, 16);
  draw::Glow(cr, 380, -6, 60, palette::white.WithAlpha(0.7), 0.2);
  cairo_restore(cr);
  // Chunky extruded depth under the letters.
  for (int d = 16; d > 0; d -= 2) {
    // The loop goes from the deepest copy, 16 pixels down, to the nearest at 2, so each one covers
    // the copy behind it. The save and restore keep the shifts from adding up.
    cairo_save(cr);
    cairo_translate(cr, 0, d);
    draw::Outline(cr, text, 30, palette::outline);
    // Clears what the outline step may have left, so that the fill takes the letters alone.
    cairo_new_path(cr);
    text(cr);
    draw::SetColor(cr, palette::red.Darker(0.3));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // The front letters, unshifted, go over the whole stack; their fill then hides the inner 15
  // pixels of this 30-pixel outline.
  draw::Outline(cr, text, 30);
  draw::FillVertical(cr, text, palette::yellow.Lighter(0.3), palette::orange, cy - size * 0.4, cy + size * 0.4);
  cairo_save(cr);
  cairo_new_path(cr);
  text(cr);
  // Limits the gloss to the letters, since its band spans the full picture width. The restore
  // below has to lift the clip again, or the juice drops would be cut to the letters too.
  cairo_clip(cr);
  draw::FillVertical(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, cy - size * 0.4, 1040, size * 0.35); },
                     palette::white.WithAlpha(0.75), palette::white.WithAlpha(0.1), cy - size * 0.4, cy);
  cairo_restore(cr);
  // Each row is x, y and radius. The light sits 0.3 of the radius up and left of the centre, so
  // the first drop is lit from (875.2, 75.2).
  const double drops[][3] = {{880, 80, 16}, {915, 118, 10}, {150, 300, 12}, {180, 330, 8}};
  for (const auto& d : drops) {
    auto drop = [&d](cairo_t* c) { cairo_arc(c, d[0], d[1], d[2], 0, 2 * M_PI); };
    draw::Solid(cr, drop, palette::red, d[0] - d[2] * 0.3, d[1] - d[2] * 0.3, d[2] * 1.5, 4);
  }
}

}  // namespace

// Registers every picture by name; the sizes here belong to the coordinates in the painting
// functions and have to change with them.
void DrawInterface(ArtSet& art) {
  const Pivot centre{};
  art.Add("ui/logo", 1040, 400, centre, kUiPixelsPerUnit, Logo);
  art.Add("ui/panel", 256, 256, centre, kUiPixelsPerUnit, Panel);
  // Records the stretch border for the panel. The path is written with its extension, the form in
  // which Add returns paths.
  art.AddSection("nineSlice", {{"sprite", "ui/panel.png"}, {"border", 48}});
  const struct {
    const char* name;
    Rgba color;
  } buttons[] = {{"green", palette::green}, {"orange", palette::orange}, {"blue", palette::blue}, {"red", palette::red}};
  for (const auto& b : buttons)
    art.Add(std::string("ui/button_") + b.name, 420, 140, centre, kUiPixelsPerUnit,
            [&b](cairo_t* cr) { PillButton(cr, b.color); });
  // These functions only build paths. RoundButton supplies the colours, so a new symbol needs a
  // function that stays within the unit box and paints nothing.
  const struct {
    const char* name;
    Rgba color;
    void (*glyph)(cairo_t*);
  } icons[] = {{"play", palette::green, Play},           {"pause", palette::orange, Pause},
               {"home", palette::blue, Home},            {"replay", palette::green, Replay},
               {"shop", palette::orange, Shop},          {"close", palette::red, Close},
               {"sound_on", palette::blue, SoundOn},     {"sound_off", palette::steel.Darker(0.2), SoundOff},
               {"leaderboard", palette::purple, Leaderboard}, {"star", palette::gold, StarGlyph},
               {"more_games", palette::cyan.Darker(0.15), MoreGames}, {"settings", palette::steel.Darker(0.45), Gear}};
  for (const auto& i : icons)
    art.Add(std::string("ui/icon_") + i.name, 160, 160, centre, kUiPixelsPerUnit,
            [&i](cairo_t* cr) { RoundButton(cr, i.color, i.glyph); });
  // These functions paint a whole 96 x 96 picture themselves. A glyph from the table above would
  // leave it blank here, since it never fills its path.
  const struct {
    const char* name;
    void (*draw)(cairo_t*);
  } small[] = {{"coin", Coin},   {"score", ScoreStar}, {"clock", Clock}, {"trophy", Trophy}, {"fruit_icon", FruitIcon},
               {"combo_icon", ComboIcon}, {"lock", Lock},   {"check", Check},   {"knob", Knob}};
  for (const auto& s : small) art.Add(std::string("ui/") + s.name, 96, 96, centre, kUiPixelsPerUnit, s.draw);
  art.Add("ui/tab", 320, 120, centre, kUiPixelsPerUnit, Tab);
  art.Add("ui/row", 900, 180, centre, kUiPixelsPerUnit, Row);
}
