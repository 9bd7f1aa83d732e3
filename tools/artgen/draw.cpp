/*
 * Builds cairo paths and paints them with gradients, strokes and glows. The path helpers append to
 * the current path, so a caller painting directly clears it first, while FillShaded, FillVertical
 * and Outline clear it, run the given path function, and consume the result. Solid runs its path
 * function twice, which must therefore yield the same shape both times. The cairo context is the
 * shared state: Outline and Limb leave their colour, line width and caps set, whereas Highlight
 * and DropShadow restore the transform they change.
 */
#include "tools/artgen/draw.h"

#include <cmath>

namespace draw {

void SetColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Limits the radius to half the shorter side so the corner arcs can't overlap. A 396 by 36 bar
  // with radius 18 gets fully round ends.
  const double r = std::min(radius, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Draws a unit circle under a scaled transform. Restoring before anyone strokes keeps the line
// width even around the ellipse. Both radii must be non-zero, since cairo rejects a scale that
// can't be inverted.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // Without this, cairo would draw a line from any current point to the start of the arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    // Corners alternate between the two radii, starting at the top when turn is 0. Five points
    // give ten corners, 36 degrees apart.
    const double a = turn - M_PI / 2 + i * M_PI / points;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void TextPath(cairo_t* cr, const std::string& text, double size, double cx, double cy) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  // Centres the inked box rather than the pen position. With a width of 50 and an x bearing of 3
  // the pen starts at cx - 28, so the ink spans cx - 25 to cx + 25.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, text.c_str());
}

void FillShaded(cairo_t* cr, const PathFn& path, const Rgba& base, double lx, double ly, double radius) {
  // Beyond the radius cairo extends the last stop, so parts of the shape farther out stay in the
  // dark colour.
  cairo_pattern_t* g = cairo_pattern_create_radial(lx, ly, 0, lx, ly, radius);
  const Rgba light = base.Lighter(0.45), dark = base.Darker(0.35);
  cairo_pattern_add_color_stop_rgba(g, 0, light.r, light.g, light.b, light.a);
  cairo_pattern_add_color_stop_rgba(g, 0.45, base.r, base.g, base.b, base.a);
  cairo_pattern_add_color_stop_rgba(g, 1, dark.r, dark.g, dark.b, dark.a);
  cairo_new_path(cr);
  path(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to the source, so this releases just the one created here.
  cairo_pattern_destroy(g);
}

void FillVertical(cairo_t* cr, const PathFn& path, const Rgba& top, const Rgba& bottom, double y0, double y1) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_new_path(cr);
  path(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The stroke is centred on the path, so half the width falls outside the shape.
void Outline(cairo_t* cr, const PathFn& path, double width, const Rgba& color) {
  cairo_new_path(cr);
  path(cr);
  SetColor(cr, color);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void Solid(cairo_t* cr, const PathFn& path, const Rgba& base, double lx, double ly, double radius, double outline) {
  // Filling first lets the stroke cover the fill's edge; the other order would hide the inner half
  // of the outline.
  FillShaded(cr, path, base, lx, ly, radius);
  Outline(cr, path, outline);
}

namespace {

/// Fills the unit disc of the current transform with `pattern` and releases it.
void FillUnitDisc(cairo_t* cr, cairo_pattern_t* pattern) {
  // The caller's scaling must still be active, because cairo fixes the pattern to the transform in
  // force when the source is set.
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_set_source(cr, pattern);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
}

}  // namespace

void Highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double angle, double alpha) {
  cairo_save(cr);
  // The order makes the unit disc an ellipse with rx along the turned axis, centred on (cx, cy).
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 1, 1, alpha * 0.8);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  FillUnitDisc(cr, g);
  cairo_restore(cr);
}

void DropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
  FillUnitDisc(cr, g);
  cairo_restore(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double radius, const Rgba& color, double core) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(g, 0, color.r, color.g, color.b, color.a);
  // Holds full colour out to this fraction of the radius. A core of 0.25 puts the next stop at
  // 0.25 + 0.75 * 0.4 = 0.55, with 35% of the alpha.
  if (core > 0) cairo_pattern_add_color_stop_rgba(g, core, color.r, color.g, color.b, color.a);
  // A quadratic-looking fall-off reads softer than a linear one.
  cairo_pattern_add_color_stop_rgba(g, core + (1 - core) * 0.4, color.r, color.g, color.b, color.a * 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, color.r, color.g, color.b, 0);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& color, double outline) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  SetColor(cr, palette::outline);
  // Here the outline is the border on one side, unlike the total width that Outline takes: 9 with
  // a border of 3.5 strokes 16 px. The round caps reach past both end points by half the stroke.
  cairo_set_line_width(cr, width + 2 * outline);
  cairo_stroke_preserve(cr);
  SetColor(cr, color);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

}  // namespace draw
