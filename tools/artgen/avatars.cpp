// The profile avatars: one round portrait of each hero, cut from its idle
// pose (so it always matches the hero's current look) over a disc in the
// hero's trail colour. They are what the local profile lets a player pick
// and what the backend serves at /v1/avatars/<n>.png. Drawn after the other
// families, since they read the heroes' pictures.
#include <cairo.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/artgen/draw.h"
#include "tools/artgen/families.h"

namespace {

constexpr int kSize = 256;
constexpr int kHeroes = 4;

// The heroes' trail colours, in hero order: ninja, robot, cat, knight.
const Rgba kBackdrop[kHeroes] = {palette::red, palette::cyan, palette::pink, palette::gold};

}  // namespace

void DrawAvatars(ArtSet& art) {
  for (int n = 0; n < kHeroes; ++n) {
    const std::string pose = (art.root() / ("characters/hero" + std::to_string(n)) / "sit_1.png").string();
    cairo_surface_t* hero = cairo_image_surface_create_from_png(pose.c_str());
    if (cairo_surface_status(hero) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(hero);
      throw std::runtime_error("avatars: cannot read " + pose);
    }
    art.Add("avatars/" + std::to_string(n), kSize, kSize, {}, kUiPixelsPerUnit, [&](cairo_t* cr) {
      const double c = kSize / 2.0, r = kSize / 2.0 - 8;
      draw::FillShaded(cr, [&](cairo_t* p) { draw::Ellipse(p, c, c, r, r); }, kBackdrop[n], c * 0.7, c * 0.6, r * 1.3);
      cairo_save(cr);
      draw::Ellipse(cr, c, c, r, r);
      cairo_clip(cr);
      // Head and shoulders: the pose's head sits near (158, 100) of its 320 pixels.
      const double scale = 1.5;
      cairo_translate(cr, c - 158 * scale, c + 22 - 100 * scale);
      cairo_scale(cr, scale, scale);
      cairo_set_source_surface(cr, hero, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
      draw::Outline(cr, [&](cairo_t* p) { draw::Ellipse(p, c, c, r, r); }, 10);
    });
    cairo_surface_destroy(hero);
  }
}
