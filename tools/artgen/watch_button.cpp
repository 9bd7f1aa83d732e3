// The leaderboard rows' watch button: a small round button showing a screen
// with a play mark, for "watch this player's game".
#include <cmath>

#include "tools/artgen/color.h"
#include "tools/artgen/draw.h"
#include "tools/artgen/families.h"

void DrawWatchButton(ArtSet& art) {
  art.Add("ui/icon_watch", 120, 120, Pivot{}, kUiPixelsPerUnit, [](cairo_t* cr) {
    const double c = 60, r = 52;
    const Rgba color = palette::cyan.Darker(0.25);
    draw::DropShadow(cr, c, c + 52, 44, 6, 0.3);
    auto lip = [&](cairo_t* cc) { cairo_arc(cc, c, c + 5, r, 0, 2 * M_PI); };
    draw::FillShaded(cr, lip, color.Darker(0.5), c, c, r);
    draw::Outline(cr, lip, 6);
    auto face = [&](cairo_t* cc) { cairo_arc(cc, c, c - 2, r, 0, 2 * M_PI); };
    draw::Solid(cr, face, color, c - r * 0.3, c - r * 0.4, r * 1.4, 6);
    // The screen, and the play mark on it.
    auto screen = [&](cairo_t* cc) { draw::RoundedRect(cc, c - 30, c - 24, 60, 42, 8); };
    draw::Solid(cr, screen, palette::outline.Lighter(0.15), c, c - 20, 40, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, c - 8, c - 14);
    cairo_line_to(cr, c + 12, c - 3);
    cairo_line_to(cr, c - 8, c + 8);
    cairo_close_path(cr);
    draw::SetColor(cr, palette::white);
    cairo_fill(cr);
    draw::Highlight(cr, c - r * 0.35, c - r * 0.5, r * 0.3, r * 0.12, -0.5, 0.5);
  });
}
