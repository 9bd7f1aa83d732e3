// Bold outlined lettering: the combo call-outs (coloured per tier), the
// power-up titles (coloured), the full-screen power-up glows and the coin
// multiplier badges.
#include <cmath>
#include <string>

#include "tools/artgen/draw.h"
#include "tools/artgen/families.h"

namespace {

// Draws glossy outlined words and the pictures that go with them, and registers each with the
// ArtSet. DrawLettering walks local tables of tiers, power-ups and badge colours. AddLettering
// measures a word, sizes a canvas round it and hands the ArtSet a callback that runs Lettering in
// the middle. Badge also calls Lettering, but on a fixed canvas of its own, and ScreenGlow paints
// the full-screen frames without text. The path returned for a word or glow goes into the manifest
// section of its combo or power-up; badges get no section.
struct LetterStyle {
  Rgba top, bottom;  // fill gradient
  double size;       // font size in pixels
  double tilt;       // radians, a slight upward slant reads livelier
};

/// The pixel extent of `text` drawn in the lettering font at `size`.
cairo_text_extents_t Measure(const std::string& text, double size) {
  // Text extents need a context but no pixels, so a one-pixel surface is enough. Canvases are
  // sized from this font face, so it has to stay the same as the one draw::TextPath uses.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return ext;
}

// Draws back to front around (cx, cy), with every offset a fraction of the font size so the look
// scales with it. Translating before rotating makes the word turn about its own centre; a negative
// tilt lifts the right-hand end, since y grows downwards.
void Lettering(cairo_t* cr, const std::string& text, const LetterStyle& s, double cx, double cy) {
  const double outline = s.size * 0.2;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, s.tilt);
  auto path = [&](cairo_t* c) { draw::TextPath(c, text, s.size, 0, 0); };
  // A soft offset shadow, then the thick outline, then the fill.
  cairo_save(cr);
  cairo_translate(cr, 0, s.size * 0.09);
  draw::Outline(cr, path, outline * 1.3, palette::outline.WithAlpha(0.45));
  cairo_restore(cr);
  draw::Outline(cr, path, outline);
  draw::FillVertical(cr, path, s.top, s.bottom, -s.size * 0.4, s.size * 0.4);
  // Gloss on the upper half of the letters.
  cairo_save(cr);
  // Starting from an empty path keeps the clip to the letters alone. The clip lasts until the
  // matching restore.
  cairo_new_path(cr);
  path(cr);
  cairo_clip(cr);
  // The white fades to nothing at y = 0, exactly where the rectangle below ends, so the gloss
  // leaves no visible edge across the letters.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -s.size * 0.4, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, -2000, -s.size, 4000, s.size);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  cairo_restore(cr);
}

// The callback copies the text, style and size, so it does not depend on the caller's temporaries.
std::string AddLettering(ArtSet& art, const std::string& path, const std::string& text, const LetterStyle& s) {
  const cairo_text_extents_t ext = Measure(text, s.size);
  const double margin = s.size * 0.35;
  // A tilted word needs extra height, about its width times the sine of the tilt: 400 pixels wide
  // at -0.08 adds some 32. The margin leaves room for the outline and shadow, which the measured
  // extent leaves out.
  const double w = ext.width + 2 * margin, h = ext.height + 2 * margin + std::abs(std::sin(s.tilt)) * ext.width;
  return art.Add(path, static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)), {}, kWorldPixelsPerUnit,
                 [=](cairo_t* cr) { Lettering(cr, text, s, w / 2, h / 2); });
}

void ScreenGlow(cairo_t* cr, const Rgba& color, int motif) {
  const double w = 540, h = 960;
  // Vignette: clear in the middle, strong colour along the edges.
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, w / 2, h / 2);
  // In this scaled space the screen edges lie at 1 and the corners at about 1.414, so the outer
  // radius of 1.42 just takes in the corners. The middle of each edge falls near the 0.5 stop, at
  // roughly 0.46 alpha.
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0.55, 0, 0, 1.42);
  cairo_pattern_add_color_stop_rgba(g, 0, color.r, color.g, color.b, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.5, color.r, color.g, color.b, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, color.r, color.g, color.b, 0.95);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  // A motif along the border: frost crystals, flame tongues or sparkles.
  for (int i = 0; i < 26; ++i) {
    const double t = i / 26.0;
    // Walks clockwise from the top left corner in steps of 3000 / 26, about 115 pixels. For i = 5
    // the distance is 577, past the 540 of the top edge, so the point sits 37 down the right side.
    const double perimeter = t * 2 * (w + h);
    double x, y;
    if (perimeter < w) {
      x = perimeter, y = 0;
    } else if (perimeter < w + h) {
      x = w, y = perimeter - w;
    } else if (perimeter < 2 * w + h) {
      x = 2 * w + h - perimeter, y = h;
    } else {
      x = 0, y = 2 * (w + h) - perimeter;
    }
    // Varies between 8 and 36 without a random generator, so the picture is the same on every run.
    const double size = 22 + 14 * std::sin(i * 2.3);
    if (motif == 0) {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_set_line_width(cr, 3);
      draw::SetColor(cr, palette::white.WithAlpha(0.75));
      for (int k = 0; k < 6; ++k) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, std::cos(k * M_PI / 3) * size, std::sin(k * M_PI / 3) * size);
      }
      cairo_stroke(cr);
      cairo_restore(cr);
    } else if (motif == 1) {
      draw::Glow(cr, x, y, size * 2.2, palette::yellow.WithAlpha(0.55), 0.2);
    } else {
      cairo_new_path(cr);
      // Stars are moved 20 pixels inwards on both axes, while the other two motifs stay centred on
      // the border and are partly cut off by it.
      draw::Star(cr, x + (x < w / 2 ? 20 : -20), y + (y < h / 2 ? 20 : -20), size * 0.6, size * 0.15, 4);
      draw::SetColor(cr, palette::white.WithAlpha(0.85));
      cairo_fill(cr);
    }
  }
}

// Expects a 200 x 200 canvas: the centre is 100 and the rim radius 84, which leaves 16 pixels
// around the medal for the shadow.
void Badge(cairo_t* cr, int multiplier, const Rgba& color) {
  const double c = 100, r = 84;
  draw::DropShadow(cr, c + 4, c + 8, r, r, 0.35);
  // Sunburst rim of the medal.
  auto rim = [&](cairo_t* cc) { draw::Star(cc, c, c, r, r * 0.88, 18); };
  draw::Solid(cr, rim, palette::gold, c - r * 0.3, c - r * 0.4, r * 1.5, 5);
  auto face = [&](cairo_t* cc) { cairo_arc(cc, c, c, r * 0.72, 0, 2 * M_PI); };
  draw::Solid(cr, face, color, c - r * 0.25, c - r * 0.35, r * 1.1, 5);
  Lettering(cr, std::string("x").append(std::to_string(multiplier)), {palette::white, palette::cream, 62, 0}, c, c + 2);
  draw::Highlight(cr, c - r * 0.3, c - r * 0.42, r * 0.25, r * 0.12, -0.6, 0.55);
}

}  // namespace

void DrawLettering(ArtSet& art) {
  // Each tier has its own colours, rising from cool to hot, and a name of
  // its own: none is a power-up's title.
  const struct {
    int hits;
    const char* text;
    double size;
    Rgba top, bottom;
  } combos[] = {{2, "NICE!", 110, palette::white, palette::green},
                {3, "GREAT!", 110, palette::white, palette::blue},
                {4, "AWESOME!", 100, palette::cream, palette::purple},
                {5, "LEGENDARY!", 96, palette::yellow, palette::red}};
  for (const auto& c : combos) {
    const std::string sprite =
        AddLettering(art, "sprites/combo/combo_" + std::to_string(c.hits), c.text, {c.top, c.bottom, c.size, -0.08});
    art.AddSection("combos", {{"index", c.hits}, {"hits", c.hits}, {"text", c.text}, {"sprite", sprite}});
  }

  const struct {
    const char* name;
    const char* title;
    Rgba top, bottom, glow;
  } powerups[] = {{"freeze", "FREEZE!", palette::white, palette::ice.Darker(0.15), palette::ice},
                  {"frenzy", "FRENZY!", palette::yellow, palette::red, palette::orange},
                  {"double", "DOUBLE SCORE!", palette::cream, palette::gold.Darker(0.1), palette::gold}};
  // Serves as both the manifest index and the border motif, so the order of the table matters:
  // freeze gets the crystals, frenzy the glows and double the stars. The callback copies it
  // because it is incremented afterwards, but refers to the table entry, which lives only as long
  // as this function runs.
  int motif = 0;
  for (const auto& p : powerups) {
    const std::string title =
        AddLettering(art, std::string("sprites/powerups/title_") + p.name, p.title, {p.top, p.bottom, 96, -0.06});
    // 540 x 960 drawn to cover the 10-unit-high view exactly at scale 1.
    const std::string glow = art.Add(std::string("sprites/powerups/glow_") + p.name, 540, 960, {}, 96,
                                     [&p, motif](cairo_t* cr) { ScreenGlow(cr, p.glow, motif); });
    art.AddSection("powerups",
                   {{"index", motif}, {"name", p.name}, {"title", title}, {"glow", glow}, {"color", p.glow.Array()}});
    ++motif;
  }

  // Same order as the lower colours of the combo tiers, so x2 matches the two-hit green. The
  // loop's 2 to 5 maps to entries 0 to 3; a longer range needs more colours here.
  const Rgba badgeColors[] = {palette::green, palette::blue, palette::purple, palette::red};
  for (int m = 2; m <= 5; ++m)
    art.Add("sprites/badges/x" + std::to_string(m), 200, 200, {}, kUiPixelsPerUnit,
            [m, &badgeColors](cairo_t* cr) { Badge(cr, m, badgeColors[m - 2]); });
}
