// Shared drawing helpers of the art generator: paths (rounded shapes, stars,
// text), the cartoon shading every object uses (radial gradient, thick dark
// outline, white specular highlight, soft drop shadow) and soft glows.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "tools/artgen/color.h"

namespace draw {

using PathFn = std::function<void(cairo_t*)>;

void SetColor(cairo_t* cr, const Rgba& c);

// Paths (they start a new path; nothing is painted).
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
/// The outline of `text` in DejaVu Sans Bold, centred on (cx, cy).
void TextPath(cairo_t* cr, const std::string& text, double size, double cx, double cy);

/// Fills the path with a radial gradient lit from the upper left: a lighter
/// centre near (lx, ly), the base colour, a darker rim at `radius` from it.
void FillShaded(cairo_t* cr, const PathFn& path, const Rgba& base, double lx, double ly, double radius);
/// Fills the path with a vertical gradient from `top` to `bottom`.
void FillVertical(cairo_t* cr, const PathFn& path, const Rgba& top, const Rgba& bottom, double y0, double y1);
/// Strokes the path with the palette outline, round joins and caps.
void Outline(cairo_t* cr, const PathFn& path, double width, const Rgba& color = palette::outline);
/// Shaded fill plus outline: the standard look of a solid cartoon part.
void Solid(cairo_t* cr, const PathFn& path, const Rgba& base, double lx, double ly, double radius, double outline);

/// A soft white specular highlight: an ellipse fading out at its edge.
void Highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double angle, double alpha = 0.85);
/// A soft dark ellipse under an object.
void DropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.3);
/// A round glow: `color` at the centre fading to transparent at `radius`.
void Glow(cairo_t* cr, double cx, double cy, double radius, const Rgba& color, double core = 0);

/// A thick limb from (x0, y0) to (x1, y1): outline stroke, then colour.
void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& color, double outline);

}  // namespace draw
