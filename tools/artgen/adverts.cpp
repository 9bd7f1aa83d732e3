// The house adverts: the maker's other games, each with a short looping
// animation (the advert, played full screen for its duration) and two
// cross-promotion pictures, one for screens wider than tall and one for the
// others. The manifest's "adverts" section carries what the backend's
// advert catalogue lists: ids, names, frames, frame rate, duration and links.
// data/crosspromo.json is the packed cross-promotion list the game reads
// when its backend is embedded; its picture links are relative to the list.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/artgen/draw.h"
#include "tools/artgen/families.h"

namespace {

// Draws the adverts in cairo and publishes them twice: as records in the art manifest and as a
// separate promotion list. DrawAdverts walks the kGames table, whose entries supply the texts, the
// colours and a motif function. AdvertFrame and Promotion both paint a background, a title, the
// motif and the badge, but Promotion freezes the motion. Time enters as a phase that starts at 0
// and stops short of 1, so whatever uses it must look the same at both ends or the loop will jump.
constexpr double kPi = 3.14159265358979;
constexpr int kFrameWidth = 360, kFrameHeight = 640;
// Twelve frames at six a second make a two-second loop, so a 12-second advert has room for six
// rounds and an 11-second one for five and a half.
constexpr int kFrames = 12;
constexpr double kFrameRate = 6;

// The motif is a plain function pointer and the texts are literals, which lets kGames be
// constexpr. A motif draws around (cx, cy), multiplies its lengths by the scale and must repeat
// after a phase of 1.
struct Game {
  const char* id;
  const char* name;
  const char* tagline;
  double duration;  // seconds the advert plays
  Rgba skyTop, skyBottom, accent;
  void (*motif)(cairo_t*, double cx, double cy, double scale, double phase);
};

/// A round pilot in a hot-air bubble, bobbing between clouds.
void BubblePilot(cairo_t* cr, double cx, double cy, double s, double phase) {
  const double bob = std::sin(phase * 2 * kPi) * 18 * s;
  for (int i = 0; i < 3; ++i) {
    // The thirds keep the clouds 120 * s apart while they drift right, and fmod brings a cloud
    // back to the left edge. At phase 0.5 the second cloud has 0.833 - 0.5 = 0.333, so it sits 120
    // * s right of centre.
    const double x = cx + (std::fmod(phase + i / 3.0, 1.0) - 0.5) * 360 * s;
    const double y = cy + (i - 1) * 90 * s;
    draw::SetColor(cr, palette::white.WithAlpha(0.85));
    for (int k = 0; k < 3; ++k) {
      draw::Ellipse(cr, x + (k - 1) * 26 * s, y - (k == 1 ? 12 : 0) * s, 30 * s, 22 * s);
      cairo_fill(cr);
    }
  }
  // The bubble, ropes, basket and head are all placed from this one height, so the bobbing moves
  // them as one piece.
  const double by = cy - 30 * s + bob;
  draw::Solid(cr, [&](cairo_t* c) { draw::Ellipse(c, cx, by, 70 * s, 80 * s); }, palette::pink, cx - 25 * s,
              by - 30 * s, 110 * s, 5 * s);
  draw::Highlight(cr, cx - 25 * s, by - 35 * s, 18 * s, 26 * s, -0.5);
  cairo_set_line_width(cr, 3 * s);
  draw::SetColor(cr, palette::outline);
  // Each rope starts just inside the bubble's lower edge and ends 4 * s below the basket's top, so
  // the basket drawn next hides the loose ends.
  cairo_move_to(cr, cx - 30 * s, by + 70 * s);
  cairo_line_to(cr, cx - 18 * s, by + 110 * s);
  cairo_move_to(cr, cx + 30 * s, by + 70 * s);
  cairo_line_to(cr, cx + 18 * s, by + 110 * s);
  cairo_stroke(cr);
  draw::Solid(cr, [&](cairo_t* c) { draw::RoundedRect(c, cx - 26 * s, by + 106 * s, 52 * s, 36 * s, 8 * s); },
              palette::brown, cx, by + 110 * s, 40 * s, 4 * s);
  // Drawn after the basket, which begins at by + 106 * s, so the lowest 6 * s of this circle
  // overlap its front.
  draw::Solid(cr, [&](cairo_t* c) { draw::Ellipse(c, cx, by + 96 * s, 16 * s, 16 * s); }, palette::cream, cx - 5 * s,
              by + 90 * s, 20 * s, 3 * s);
}

/// Gems tumbling into a row and sparkling.
void GemTumbler(cairo_t* cr, double cx, double cy, double s, double phase) {
  const Rgba colors[] = {palette::red, palette::cyan, palette::lime, palette::gold, palette::purple};
  for (int i = 0; i < 5; ++i) {
    // Offsets of a fifth spread the gems over the whole fall: at phase 0 they stand at 0, 0.2,
    // 0.4, 0.6 and 0.8 of the way down.
    const double fall = std::fmod(phase + i * 0.2, 1.0);
    const double x = cx + (i - 2) * 62 * s;
    const double y = cy - 150 * s + fall * 260 * s;
    // A six-pointed star looks the same after every 60 degrees, so after this half turn a gem
    // reappears at the top in the orientation it had at the bottom.
    const double turn = fall * kPi;
    draw::Solid(cr, [&](cairo_t* c) { draw::Star(c, x, y, 30 * s, 22 * s, 6, turn); }, colors[i], x - 8 * s,
                y - 10 * s, 36 * s, 4 * s);
    draw::Highlight(cr, x - 8 * s, y - 9 * s, 6 * s, 9 * s, -0.6, 0.8);
  }
  // Two full waves per loop, mapped to 0..1; the glow's alpha therefore swings between 0.35 and
  // 0.65.
  const double glint = 0.5 + 0.5 * std::sin(phase * 4 * kPi);
  draw::Glow(cr, cx, cy + 150 * s, 120 * s, palette::yellow.WithAlpha(0.35 + 0.3 * glint));
  // The tray comes last so that it covers the lower tips of gems ending their fall at cy + 110 *
  // s.
  draw::Solid(cr, [&](cairo_t* c) { draw::RoundedRect(c, cx - 160 * s, cy + 130 * s, 320 * s, 50 * s, 14 * s); },
              palette::charcoal.Lighter(0.2), cx, cy + 140 * s, 180 * s, 5 * s);
}

/// A comet circling a small planet, trailing stars.
void CometCourier(cairo_t* cr, double cx, double cy, double s, double phase) {
  for (int i = 0; i < 24; ++i) {
    // Multiplying by a fixed step and wrapping scatters the stars without a random generator, so
    // they stay put from frame to frame. Star 5 gives 365 mod 340 = 25, which is 145 * s left of
    // centre.
    const double x = cx + std::fmod(i * 73.0, 340) * s - 170 * s;
    const double y = cy + std::fmod(i * 131.0, 420) * s - 210 * s;
    // Adding i shifts each star's twinkle, so they do not all brighten together; alpha stays
    // within 0.4..1.
    const double twinkle = 0.4 + 0.6 * std::fabs(std::sin(phase * 2 * kPi + i));
    draw::SetColor(cr, palette::white.WithAlpha(twinkle));
    draw::Star(cr, x, y, 5 * s, 2 * s, 4);
    cairo_fill(cr);
  }
  draw::Glow(cr, cx, cy, 130 * s, palette::cyan.WithAlpha(0.35));
  draw::Solid(cr, [&](cairo_t* c) { draw::Ellipse(c, cx, cy, 72 * s, 72 * s); }, palette::green, cx - 25 * s,
              cy - 25 * s, 100 * s, 5 * s);
  draw::Highlight(cr, cx - 26 * s, cy - 28 * s, 16 * s, 22 * s, -0.6);
  const double a = phase * 2 * kPi;
  // From the tail's end to the head, so that the head lands on top. The last tail dot trails by
  // 0.96 radians with radius 6 * s and alpha 0.28; the head has 18 * s and 1.
  for (int k = 6; k >= 0; --k) {
    const double t = a - k * 0.16;
    const double x = cx + std::cos(t) * 130 * s, y = cy + std::sin(t) * 60 * s;
    const double r = (18 - k * 2) * s;
    draw::SetColor(cr, (k == 0 ? palette::yellow : palette::orange).WithAlpha(1 - k * 0.12));
    draw::Ellipse(cr, x, y, r, r);
    cairo_fill(cr);
  }
}

// The ids end up in folder names, links and package names, so changing one moves the pictures and
// changes the links as well.
constexpr Game kGames[] = {
    {"bubble-pilot", "Bubble Pilot", "Float. Dodge. Repeat.", 12, Hex(0x7fd3ff), Hex(0xd8f4ff), palette::pink,
     BubblePilot},
    {"gem-tumbler", "Gem Tumbler", "Match the falling gems!", 11, Hex(0x5a2a8a), Hex(0xb26fe0), palette::gold,
     GemTumbler},
    {"comet-courier", "Comet Courier", "Deliver across the galaxy", 14, Hex(0x0b1240), Hex(0x2a3f8f), palette::cyan,
     CometCourier},
};

// Strokes the outline first and fills over its inner half, so half the line width stays visible:
// at size 44 the stroke is about 7 pixels and 3.5 of them show. Round joins avoid spikes at sharp
// letter corners.
void Title(cairo_t* cr, const std::string& text, double size, double cx, double cy, const Rgba& fill) {
  draw::TextPath(cr, text, size, cx, cy);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, size * 0.16);
  draw::SetColor(cr, palette::outline);
  cairo_stroke_preserve(cr);
  draw::SetColor(cr, fill);
  cairo_fill(cr);
}

void Background(cairo_t* cr, const Game& game, double w, double h) {
  draw::FillVertical(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, w, h); }, game.skyTop, game.skyBottom, 0, h);
}

/// The "PLAY FREE" pill, pulsing with the phase.
void PlayBadge(cairo_t* cr, const Game& game, double cx, double cy, double s, double phase) {
  // Swings the size by 6 % either way; at phase 0 the factor is exactly 1, which the still
  // promotions use. The text is scaled by it too, so it keeps its place in the pill.
  const double pulse = 1 + 0.06 * std::sin(phase * 2 * kPi);
  const double w = 220 * s * pulse, h = 64 * s * pulse;
  draw::Solid(cr, [&](cairo_t* c) { draw::RoundedRect(c, cx - w / 2, cy - h / 2, w, h, h / 2); }, game.accent,
              cx - w / 4, cy - h / 3, w * 0.7, 4 * s);
  Title(cr, "PLAY FREE", 30 * s * pulse, cx, cy, palette::white);
}

// Paints back to front, since each step covers what lies below it. The sizes are fixed pixels for
// the 360 x 640 frame.
void AdvertFrame(cairo_t* cr, const Game& game, double phase) {
  const double w = kFrameWidth, h = kFrameHeight;
  Background(cr, game, w, h);
  Title(cr, game.name, 44, w / 2, 80, palette::white);
  // Outlined like the title, so that it reads on light skies as on dark ones.
  Title(cr, game.tagline, 20, w / 2, 130, palette::white);
  game.motif(cr, w / 2, h * 0.48, 0.9, phase);
  PlayBadge(cr, game, w / 2, h - 90, 1, phase);
}

// A square picture counts as tall. The 640 x 320 picture gets s = 320 / 420 = 0.76 and the 400 x
// 480 one gets s = 1.
void Promotion(cairo_t* cr, const Game& game, double w, double h) {
  Background(cr, game, w, h);
  const bool wide = w > h;
  const double s = wide ? h / 420 : w / 400;
  if (wide) {
    // Phase 0.15 is a telling still: the five gems, for instance, are then 0.15 to 0.95 of the way
    // down, with none at the wrap.
    game.motif(cr, w * 0.28, h * 0.5, s * 0.8, 0.15);
    Title(cr, game.name, 48 * s, w * 0.68, h * 0.36, palette::white);
    PlayBadge(cr, game, w * 0.68, h * 0.68, s, 0);
  } else {
    Title(cr, game.name, 40 * s, w / 2, h * 0.12, palette::white);
    game.motif(cr, w / 2, h * 0.5, s * 0.7, 0.15);
    PlayBadge(cr, game, w / 2, h * 0.87, s, 0);
  }
  // A 6-pixel line centred 3 pixels in reaches exactly to the picture's edge; on the edge itself,
  // half of it would be cut off.
  cairo_set_line_width(cr, 6);
  draw::SetColor(cr, palette::outline);
  cairo_rectangle(cr, 3, 3, w - 6, h - 6);
  cairo_stroke(cr);
}

// Turns "bubble-pilot" into "adverts/bubble_pilot/"; the trailing slash lets callers append a file
// name directly.
std::string Folder(const Game& game) {
  std::string folder = game.id;
  for (char& c : folder)
    if (c == '-') c = '_';
  return "adverts/" + folder + "/";
}

}  // namespace

void DrawAdverts(ArtSet& art) {
  nlohmann::json promotions = nlohmann::json::array();
  for (const Game& game : kGames) {
    const std::string folder = Folder(game);
    std::vector<std::string> frames;
    for (int i = 0; i < kFrames; ++i) {
      char name[16];
      // Two digits keep the names in frame order when sorted as text: "02" comes before "10".
      std::snprintf(name, sizeof name, "%02d", i);
      frames.push_back(art.Add(folder + name, kFrameWidth, kFrameHeight, {}, kUiPixelsPerUnit,
                               [&](cairo_t* cr) { AdvertFrame(cr, game, static_cast<double>(i) / kFrames); }));
    }
    const std::string horizontal =
        art.Add(folder + "promo_horizontal", 640, 320, {}, kUiPixelsPerUnit, [&](cairo_t* cr) { Promotion(cr, game, 640, 320); });
    const std::string vertical =
        art.Add(folder + "promo_vertical", 400, 480, {}, kUiPixelsPerUnit, [&](cairo_t* cr) { Promotion(cr, game, 400, 480); });
    const std::string page = std::string("https://kivo.games/") + game.id;
    // Android package names cannot contain hyphens, so only this link takes underscores; the web
    // and iOS links keep the id as it is.
    std::string package = game.id;
    for (char& c : package)
      if (c == '-') c = '_';
    art.AddSection("adverts", {{"id", game.id},
                               {"nameGame", game.name},
                               {"frames", frames},
                               {"frameRate", kFrameRate},
                               {"duration", game.duration},
                               {"linkWeb", page},
                               {"linkAndroid", "https://play.google.com/store/apps/details?id=games.kivo." + package},
                               {"linkiOs", "https://apps.apple.com/app/" + std::string(game.id)},
                               {"imageHorizontal", horizontal},
                               {"imageVertical", vertical}});
    // The list lies in data/ while the picture paths start at the root, hence the "../" in front
    // of them.
    promotions.push_back({{"nameGame", game.name},
                          {"imageHorizontal", "../" + horizontal},
                          {"imageVertical", "../" + vertical},
                          {"linkAndroid", "https://play.google.com/store/apps/details?id=games.kivo." + package},
                          {"linkiOs", "https://apps.apple.com/app/" + std::string(game.id)},
                          {"linkWeb", page}});
  }
  const std::filesystem::path list = art.root() / "data" / "crosspromo.json";
  // An existing folder is no error here; the call covers a run in which nothing has made data/
  // yet.
  std::filesystem::create_directories(list.parent_path());
  std::ofstream out(list, std::ios::trunc);
  // The doubled braces make an object with the one key "elements", not an array.
  out << nlohmann::json{{"elements", promotions}}.dump(2) << '\n';
  // Writes to a stream that failed to open do nothing and leave it failed, so this single test
  // after them also covers the opening.
  if (!out) throw std::runtime_error("cannot write " + list.string());
}
