// Particle and slash pictures. All are white so that the game tints them.
#include <cmath>

#include "tools/artgen/draw.h"
#include "tools/artgen/families.h"

namespace {

void Splash(cairo_t* cr) {
  // A droplet: a round body with a short tapering tail pointing up.
  cairo_pattern_t* g = cairo_pattern_create_radial(32, 40, 0, 32, 40, 22);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.6);
  cairo_new_path(cr);
  cairo_move_to(cr, 32, 6);
  cairo_curve_to(cr, 38, 20, 52, 28, 52, 42);
  cairo_curve_to(cr, 52, 54, 43, 60, 32, 60);
  cairo_curve_to(cr, 21, 60, 12, 54, 12, 42);
  cairo_curve_to(cr, 12, 28, 26, 20, 32, 6);
  cairo_close_path(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void SparkStar(cairo_t* cr) {
  draw::Glow(cr, 32, 32, 30, palette::white.WithAlpha(0.6));
  cairo_new_path(cr);
  draw::Star(cr, 32, 32, 31, 5, 4);
  draw::SetColor(cr, palette::white);
  cairo_fill(cr);
}

void TrailDot(cairo_t* cr) { draw::Glow(cr, 32, 32, 32, palette::white, 0.55); }

// The slash's white-hot core: nearly solid to its edge so that the dots of
// a trail join into one bright line.
void TrailCore(cairo_t* cr) { draw::Glow(cr, 32, 32, 32, palette::white, 0.8); }

// A rounded bar, the power-up's countdown: its track and its fill.
void Bar(cairo_t* cr) {
  cairo_new_path(cr);
  draw::RoundedRect(cr, 2, 2, 396, 36, 18);
  draw::SetColor(cr, palette::white);
  cairo_fill(cr);
}

void GlowPicture(cairo_t* cr) { draw::Glow(cr, 128, 128, 128, palette::white, 0.05); }

void Ray(cairo_t* cr) {
  // Soft on both edges and tapering towards both ends.
  cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, 32, 0);
  cairo_pattern_add_color_stop_rgba(across, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(across, 0.5, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(across, 1, 1, 1, 1, 0);
  cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, 0, 512);
  cairo_pattern_add_color_stop_rgba(along, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(along, 0.2, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(along, 0.8, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(along, 1, 0, 0, 0, 0);
  cairo_set_source(cr, across);
  cairo_mask(cr, along);
  cairo_pattern_destroy(across);
  cairo_pattern_destroy(along);
}

}  // namespace

void DrawEffects(ArtSet& art) {
  art.Add("sprites/effects/splash", 64, 64, {}, kWorldPixelsPerUnit, Splash);
  art.Add("sprites/effects/spark", 64, 64, {}, kWorldPixelsPerUnit, SparkStar);
  art.Add("sprites/effects/trail_dot", 64, 64, {}, kWorldPixelsPerUnit, TrailDot);
  art.Add("sprites/effects/trail_core", 64, 64, {}, kWorldPixelsPerUnit, TrailCore);
  art.Add("sprites/effects/bar", 400, 40, {0, 0.5}, kWorldPixelsPerUnit, Bar);
  art.Add("sprites/effects/glow", 256, 256, {}, kWorldPixelsPerUnit, GlowPicture);
  art.Add("sprites/effects/ray", 32, 512, {}, kWorldPixelsPerUnit, Ray);
}
