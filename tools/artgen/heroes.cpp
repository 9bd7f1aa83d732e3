// The four heroes, each in its run cycle, jump and landing/idle poses. A hero
// is a small skeleton (hip, torso, two-segment limbs) posed per frame and
// dressed by its look: distinct silhouettes, colours and a slash trail colour.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/draw.h"
#include "tools/artgen/families.h"

namespace {

// The frame is square, and DrawHeroes passes this value as both width and height. The hip and the
// ground shadow are also placed from half of it, so a new size moves the figure without scaling
// the limb lengths, which are fixed pixels in kHeroes.
constexpr int kSize = 320;      // 1.6 world units: the hero (about 1.4) with room for its swing
// Build rests the feet on this line and DrawHeroes derives the sprite pivot from it, so both
// follow when it changes. It leaves 320 - 314 = 6 pixels below the soles for the shoe outline and
// the shadow.
constexpr double kGround = 314;  // canvas y of the soles
constexpr double kOutline = 6;

struct Limb {
  double swing;  // from straight down, forward (facing direction) positive
  double bend;   // the lower segment's turn from the upper one
};

// The pose tables below fill this by position, so the order of the fields matters. Index 0 is the
// near limb and is drawn unshaded, while index 1 is darkened and drawn behind the torso.
struct Pose {
  double lean;      // torso lean, forward positive
  Limb legs[2];     // near, far
  Limb arms[2];     // near, far
  double phase;     // 0..1 through the animation, for cloth and tails
  double lift = 0;  // extra height above the ground (airborne frames)
};

// Canvas coordinates, with y growing downward, so a larger y is lower on the picture.
struct Point {
  double x, y;
};

// Angle 0 points straight down and positive angles turn toward +x, the facing direction. Straight
// up is therefore M_PI, and "M_PI - lean" points up and tilted forward: a length of 100 at lean
// 0.22 lands about 22 pixels ahead and 98 above.
Point Along(Point from, double angle, double length) {
  return {from.x + std::sin(angle) * length, from.y + std::cos(angle) * length};
}

struct HeroLook;

/// Joint positions of one posed frame, in canvas pixels.
struct Skeleton {
  // The head point is the centre of the head, not the neck.
  Point hip, shoulder, head;
  Point knee[2], foot[2], elbow[2], hand[2];
  double lean, phase;
};

// kHeroes fills this by position, so a field added or moved here must be matched in its four rows.
// Lengths are canvas pixels, and the three callbacks draw the parts that differ between heroes,
// while Arm and Leg serve them all.
struct HeroLook {
  const char* name;
  Rgba trail;
  double thigh, shin, upperArm, foreArm, torso, headRadius, limbWidth;
  Rgba limbColor, footColor, handColor;
  void (*behind)(cairo_t*, const HeroLook&, const Skeleton&);
  void (*body)(cairo_t*, const HeroLook&, const Skeleton&);
  void (*head)(cairo_t*, const HeroLook&, const Skeleton&);
};

// Turns angles into joint positions, working from the feet up: the legs decide how high the hip
// is, and the torso, head and arms then hang from the hip. Bending the knees therefore lowers the
// whole body without a separate height in the pose.
Skeleton Build(const HeroLook& h, const Pose& p) {
  Skeleton s{};
  s.lean = p.lean;
  s.phase = p.phase;
  // Place the hip so that the lowest sole rests on the ground line.
  const Point origin{kSize / 2.0 - 6, 0};
  // A trial run of both legs from a hip at y 0 finds how far the lower foot reaches. The start
  // value lies below any possible reach, so the first leg replaces it.
  double lowest = -1e9;
  for (int i = 0; i < 2; ++i) {
    const Point knee = Along(origin, p.legs[i].swing, h.thigh);
    // The knee bend is subtracted, so a positive bend folds the shin backward. The arms further
    // down add their bend instead, so the same sign turns a forearm the other way.
    const Point foot = Along(knee, p.legs[i].swing - p.legs[i].bend, h.shin);
    lowest = std::max(lowest, foot.y);
  }
  // The foot joint sits 0.55 of a limb width above the ground to leave room for the shoe. For the
  // ninja with straight legs and no lift, lowest is 52 + 50 = 102, so the hip lands at 314 - 12.1
  // - 102 = 199.9.
  s.hip = {origin.x, kGround - h.limbWidth * 0.55 - lowest - p.lift};
  for (int i = 0; i < 2; ++i) {
    s.knee[i] = Along(s.hip, p.legs[i].swing, h.thigh);
    s.foot[i] = Along(s.knee[i], p.legs[i].swing - p.legs[i].bend, h.shin);
  }
  s.shoulder = Along(s.hip, M_PI - p.lean, h.torso);
  // The head takes only 0.6 of the lean, so it stays more upright than the torso. At 0.9 of its
  // radius from the shoulder, the head circle overlaps the top of the torso and leaves no gap at
  // the neck.
  s.head = Along(s.shoulder, M_PI - p.lean * 0.6, h.headRadius * 0.9);
  // The arms start at 0.82 of the torso, a little under the shoulder. Arm computes the same point
  // again with the same factor; if only one is changed, the drawn upper arm no longer has the
  // length and angle posed here.
  const Point armRoot = Along(s.hip, M_PI - p.lean, h.torso * 0.82);
  for (int i = 0; i < 2; ++i) {
    s.elbow[i] = Along(armRoot, p.arms[i].swing, h.upperArm);
    s.hand[i] = Along(s.elbow[i], p.arms[i].swing + p.arms[i].bend, h.foreArm);
  }
  return s;
}

// Draws a two-segment limb as one open path stroked several times, so the joint at b is rounded by
// the line join and has no seam.
void Chain(cairo_t* cr, Point a, Point b, Point c, double width, const Rgba& color) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  cairo_line_to(cr, c.x, c.y);
  draw::SetColor(cr, palette::outline);
  // A stroke is centred on its path, so the outline width is added twice to show kOutline pixels
  // on either side of the coloured stroke that follows. The preserving stroke keeps the path for
  // the next pass.
  cairo_set_line_width(cr, width + 2 * kOutline);
  cairo_stroke_preserve(cr);
  draw::SetColor(cr, color);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
  // A lighter stripe along the limb reads as rounded volume.
  cairo_save(cr);
  cairo_translate(cr, -width * 0.15, -width * 0.15);
  draw::SetColor(cr, color.Lighter(0.25));
  cairo_set_line_width(cr, width * 0.35);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The shoe is drawn after the leg so that it covers the round end of the shin. Both legs start at
// the same hip point, and the torso drawn later hides where they meet.
void Leg(cairo_t* cr, const HeroLook& h, const Skeleton& s, int i, double shade) {
  Chain(cr, s.hip, s.knee[i], s.foot[i], h.limbWidth, h.limbColor.Darker(shade));
  auto shoe = [&](cairo_t* c) {
    // The shoe is moved 0.35 of a limb width forward of the ankle, so the toe points in the facing
    // direction whatever the angle of the shin.
    draw::Ellipse(c, s.foot[i].x + h.limbWidth * 0.35, s.foot[i].y + h.limbWidth * 0.05, h.limbWidth * 0.95,
                  h.limbWidth * 0.58);
  };
  draw::Solid(cr, shoe, h.footColor.Darker(shade), s.foot[i].x, s.foot[i].y - 6, h.limbWidth * 1.4, kOutline);
}

// Works like Leg, with a thinner chain and a fist over its end. The near arm passes a shade of 0
// and the far arm 0.3, which sets it back in depth.
void Arm(cairo_t* cr, const HeroLook& h, const Skeleton& s, int i, double shade) {
  const Point root = Along(s.hip, M_PI - s.lean, h.torso * 0.82);
  Chain(cr, root, s.elbow[i], s.hand[i], h.limbWidth * 0.85, h.limbColor.Darker(shade));
  auto fist = [&](cairo_t* c) { cairo_arc(c, s.hand[i].x, s.hand[i].y, h.limbWidth * 0.62, 0, 2 * M_PI); };
  draw::Solid(cr, fist, h.handColor.Darker(shade), s.hand[i].x - 3, s.hand[i].y - 3, h.limbWidth, kOutline);
}

/// A torso capsule from hip to shoulder, `width` across.
draw::PathFn Capsule(const Skeleton& s, double width, double extendTop, double extendBottom) {
  // The returned function keeps a reference to the skeleton, so it must not outlive it; the body
  // callbacks use it while DrawHero still holds the skeleton. The other values are copied.
  // Extensions are in pixels along the torso, beyond the shoulder and below the hip.
  return [&s, width, extendTop, extendBottom](cairo_t* c) {
    cairo_save(c);
    cairo_translate(c, s.hip.x, s.hip.y);
    // Cairo's positive rotation is clockwise on a y-down canvas, so turning by the lean tips the
    // upright capsule forward onto the hip-to-shoulder line that Build made. Restoring the matrix
    // afterwards does not disturb the path, which cairo keeps outside the saved state.
    cairo_rotate(c, s.lean);
    const double length = std::hypot(s.shoulder.x - s.hip.x, s.shoulder.y - s.hip.y);
    draw::RoundedRect(c, -width / 2, -length - extendTop, width, length + extendTop + extendBottom, width * 0.45);
    cairo_restore(c);
  };
}

// Layers white, iris and glint. The iris sits forward of the centre so the hero looks ahead; it
// reaches 0.25 + 0.45 = 0.7 of r, just inside the white's 0.8.
void Eye(cairo_t* cr, double x, double y, double r, const Rgba& iris) {
  auto white = [&](cairo_t* c) { draw::Ellipse(c, x, y, r * 0.8, r); };
  draw::FillShaded(cr, white, palette::white, x, y, r * 2);
  draw::Outline(cr, white, 3);
  cairo_new_path(cr);
  draw::Ellipse(cr, x + r * 0.25, y + r * 0.1, r * 0.45, r * 0.62);
  draw::SetColor(cr, iris);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, x + r * 0.38, y - r * 0.2, r * 0.18, 0, 2 * M_PI);
  draw::SetColor(cr, palette::white);
  cairo_fill(cr);
}

// --- Ninja: navy suit, red headband with flowing tails, a sword on the back.
void NinjaBehind(cairo_t* cr, const HeroLook& h, const Skeleton& s) {
  // Sword on the back, hilt over the shoulder.
  const Point a = Along(s.hip, M_PI - s.lean - 0.6, h.torso * 0.2);
  // The two offsets from the torso line have opposite signs, so the blade crosses the back at a
  // slant. Its length of 1.45 torsos carries this end past the shoulder, where the body drawn
  // later does not hide it.
  const Point b = Along(s.hip, M_PI - s.lean + 0.75, h.torso * 1.45);
  draw::Limb(cr, a.x - 20, a.y, b.x - 20, b.y, 9, palette::steel.Lighter(0.3), kOutline / 2);
  // Headband tails stream behind, rippling with the phase.
  const double wave = std::sin(s.phase * 2 * M_PI) * 10;
  // The wave is a full sine over the phase, so phases 0 and 1 give the same shape and the run
  // loops without a jump. The second tail hangs lower and is darker, which keeps the two apart.
  for (int i = 0; i < 2; ++i) {
    const Point root{s.head.x - h.headRadius * 0.8, s.head.y - h.headRadius * 0.25};
    auto tail = [&](cairo_t* c) {
      cairo_move_to(c, root.x, root.y - 6);
      // The wave is added to some points and subtracted from others, so the tail bends in an S
      // instead of moving up and down as a whole. The root has no wave and stays on the head.
      cairo_curve_to(c, root.x - 30, root.y - 10 + wave, root.x - 45, root.y + 8 - wave + i * 14, root.x - 70,
                     root.y + 4 + wave + i * 20);
      cairo_line_to(c, root.x - 62, root.y + 18 + wave + i * 20);
      cairo_curve_to(c, root.x - 42, root.y + 18 - wave + i * 12, root.x - 25, root.y + 8 + wave, root.x, root.y + 6);
      cairo_close_path(c);
    };
    draw::Solid(cr, tail, palette::red.Darker(i * 0.15), root.x - 30, root.y, 60, kOutline * 0.8);
  }
}
void NinjaBody(cairo_t* cr, const HeroLook& h, const Skeleton& s) {
  auto torso = Capsule(s, h.limbWidth * 2.3, 10, 12);
  draw::Solid(cr, torso, h.limbColor, s.shoulder.x - 10, s.shoulder.y + 10, h.torso * 1.3, kOutline);
  // The red sash at the waist.
  cairo_save(cr);
  torso(cr);
  // Clipping to the torso lets the sash be a plain rectangle: it is 120 wide against a torso of 22
  // * 2.3, about 51, and the surplus is cut along the capsule's edge. The clip lasts until the
  // restore.
  cairo_clip(cr);
  cairo_translate(cr, s.hip.x, s.hip.y);
  cairo_rotate(cr, s.lean);
  draw::SetColor(cr, palette::red);
  cairo_rectangle(cr, -60, -18, 120, 14);
  cairo_fill(cr);
  draw::SetColor(cr, palette::outline);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, -60, -18);
  cairo_line_to(cr, 60, -18);
  cairo_move_to(cr, -60, -4);
  cairo_line_to(cr, 60, -4);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Outlined again after the clip is lifted, so the edge lies over the ends of the sash.
  draw::Outline(cr, torso, kOutline);
}
void NinjaHead(cairo_t* cr, const HeroLook& h, const Skeleton& s) {
  const double r = h.headRadius;
  auto head = [&](cairo_t* c) { cairo_arc(c, s.head.x, s.head.y, r, 0, 2 * M_PI); };
  // Only the fill comes first; the outline waits until the slit and headband are painted, so that
  // they end under it.
  draw::FillShaded(cr, head, h.limbColor, s.head.x - r * 0.3, s.head.y - r * 0.4, r * 1.5);
  cairo_save(cr);
  head(cr);
  cairo_clip(cr);
  // Skin showing through the eye slit, then the headband above it.
  draw::FillShaded(cr, [&](cairo_t* c) { draw::RoundedRect(c, s.head.x - r * 0.1, s.head.y - r * 0.32, r * 1.3, r * 0.5, 10); },
                   Hex(0xf5c9a0), s.head.x + r * 0.3, s.head.y - r * 0.2, r);
  draw::SetColor(cr, palette::red);
  cairo_rectangle(cr, s.head.x - r, s.head.y - r * 0.62, 2 * r, r * 0.26);
  cairo_fill(cr);
  cairo_restore(cr);
  draw::Outline(cr, head, kOutline);
  // The eyes are drawn after the clip is lifted. The front one is slightly smaller, which suggests
  // a head turned partly toward the viewer; the cat uses the same trick.
  Eye(cr, s.head.x + r * 0.22, s.head.y - r * 0.08, r * 0.2, palette::outline);
  Eye(cr, s.head.x + r * 0.68, s.head.y - r * 0.08, r * 0.18, palette::outline);
  draw::Highlight(cr, s.head.x - r * 0.4, s.head.y - r * 0.45, r * 0.25, r * 0.13, -0.7, 0.5);
}

// --- Robot: boxy steel body, visor with a glowing eye band, antenna.
void RobotBehind(cairo_t* cr, const HeroLook& h, const Skeleton& s) {
  // A small jet pack on the back.
  cairo_save(cr);
  cairo_translate(cr, s.hip.x, s.hip.y);
  cairo_rotate(cr, s.lean);
  // Coordinates are relative to the hip in the leaning frame. With a limb width of 20 the pack
  // spans x -38 to -10 and the robot's box starts at -28, so 10 pixels of it show behind the back
  // once the body is drawn.
  auto pack = [&](cairo_t* c) { draw::RoundedRect(c, -h.limbWidth * 1.9, -h.torso * 0.95, 28, h.torso * 0.7, 8); };
  draw::Solid(cr, pack, palette::orange, -h.limbWidth * 1.6, -h.torso * 0.9, 60, kOutline);
  cairo_restore(cr);
}
void RobotBody(cairo_t* cr, const HeroLook& h, const Skeleton& s) {
  cairo_save(cr);
  cairo_translate(cr, s.hip.x, s.hip.y);
  cairo_rotate(cr, s.lean);
  // The box is measured from the hip: it rises 14 pixels past the shoulder and, through the extra
  // 12 in its height, reaches 12 below the hip to cover the tops of the legs.
  const double w = h.limbWidth * 2.8, len = h.torso + 14;
  auto box = [&](cairo_t* c) { draw::RoundedRect(c, -w / 2, -len, w, len + 12, 14); };
  draw::Solid(cr, box, palette::steel, -w * 0.2, -len * 0.7, len * 1.2, kOutline);
  // Chest light and panel lines.
  draw::Glow(cr, w * 0.1, -len * 0.6, 22, palette::cyan.WithAlpha(0.8));
  auto light = [&](cairo_t* c) { cairo_arc(c, w * 0.1, -len * 0.6, 10, 0, 2 * M_PI); };
  draw::Solid(cr, light, palette::cyan, w * 0.05, -len * 0.65, 14, 4);
  cairo_move_to(cr, -w / 2 + 8, -len * 0.25);
  cairo_line_to(cr, w / 2 - 8, -len * 0.25);
  draw::SetColor(cr, palette::outline.WithAlpha(0.6));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_restore(cr);
}
void RobotHead(cairo_t* cr, const HeroLook& h, const Skeleton& s) {
  const double r = h.headRadius;
  // Antenna.
  draw::Limb(cr, s.head.x - r * 0.1, s.head.y - r * 0.8, s.head.x - r * 0.25, s.head.y - r * 1.45, 5,
             palette::steel.Darker(0.2), 3);
  // The ball is centred just above the antenna's tip and covers it. The head, drawn next, hides
  // the antenna's foot, which starts 0.05 of r inside the head's top edge.
  auto ball = [&](cairo_t* c) { cairo_arc(c, s.head.x - r * 0.25, s.head.y - r * 1.5, 9, 0, 2 * M_PI); };
  draw::Solid(cr, ball, palette::red, s.head.x - r * 0.3, s.head.y - r * 1.55, 14, 4);
  auto head = [&](cairo_t* c) { draw::RoundedRect(c, s.head.x - r, s.head.y - r * 0.85, r * 2, r * 1.7, r * 0.45); };
  draw::Solid(cr, head, palette::steel.Lighter(0.1), s.head.x - r * 0.3, s.head.y - r * 0.5, r * 1.8, kOutline);
  auto visor = [&](cairo_t* c) {
    draw::RoundedRect(c, s.head.x - r * 0.35, s.head.y - r * 0.45, r * 1.2, r * 0.62, r * 0.3);
  };
  draw::Solid(cr, visor, palette::charcoal, s.head.x, s.head.y - r * 0.3, r, 4);
  draw::Glow(cr, s.head.x + r * 0.3, s.head.y - r * 0.14, r * 0.5, palette::cyan.WithAlpha(0.7));
  cairo_new_path(cr);
  // The bright band lies within the visor on all sides, from -0.15 to 0.7 of r against the visor's
  // -0.35 to 0.85. It is painted over the glow so that its edges stay sharp.
  draw::RoundedRect(cr, s.head.x - r * 0.15, s.head.y - r * 0.22, r * 0.85, r * 0.16, 4);
  draw::SetColor(cr, palette::cyan.Lighter(0.5));
  cairo_fill(cr);
  // An ear bolt.
  auto bolt = [&](cairo_t* c) { cairo_arc(c, s.head.x - r * 0.6, s.head.y, r * 0.2, 0, 2 * M_PI); };
  draw::Solid(cr, bolt, palette::orange, s.head.x - r * 0.65, s.head.y - 4, r * 0.4, 4);
  draw::Highlight(cr, s.head.x - r * 0.45, s.head.y - r * 0.6, r * 0.3, r * 0.1, -0.2, 0.6);
}

// --- Cat: round head with big ears and eyes, cream belly, waving tail.
void CatBehind(cairo_t* cr, const HeroLook& h, const Skeleton& s) {
  const double wave = std::sin(s.phase * 2 * M_PI) * 18;
  const Point root{s.hip.x - h.limbWidth * 0.8, s.hip.y - 10};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_new_path(cr);
  cairo_move_to(cr, root.x, root.y);
  // Only the second control point and the end carry the wave, so the tail swings from a fixed root
  // by up to 18 pixels either way.
  cairo_curve_to(cr, root.x - 45, root.y + 10, root.x - 70, root.y - 30 + wave, root.x - 55, root.y - 75 + wave);
  draw::SetColor(cr, palette::outline);
  cairo_set_line_width(cr, 18 + 2 * kOutline);
  cairo_stroke_preserve(cr);
  draw::SetColor(cr, h.limbColor);
  cairo_set_line_width(cr, 18);
  cairo_stroke(cr);
  // The tip repeats the end point of the curve, wave included, and its radius is half the tail's
  // width of 18. A change to one must be made to the other or the tip comes loose.
  auto tip = [&](cairo_t* c) { cairo_arc(c, root.x - 55, root.y - 75 + wave, 9, 0, 2 * M_PI); };
  draw::FillShaded(cr, tip, palette::cream, root.x - 57, root.y - 78 + wave, 12);
}
void CatBody(cairo_t* cr, const HeroLook& h, const Skeleton& s) {
  auto torso = Capsule(s, h.limbWidth * 2.6, 6, 14);
  draw::FillShaded(cr, torso, h.limbColor, s.shoulder.x - 10, s.shoulder.y + 10, h.torso * 1.3);
  cairo_save(cr);
  torso(cr);
  cairo_clip(cr);
  cairo_translate(cr, s.hip.x, s.hip.y);
  cairo_rotate(cr, s.lean);
  // The belly ellipse runs from the torso's centre line to 1.8 limb widths forward, past the
  // torso's half width of 1.3, so the clip trims its front to the body's outline.
  draw::FillShaded(cr, [&](cairo_t* c) { draw::Ellipse(c, h.limbWidth * 0.9, -h.torso * 0.45, h.limbWidth * 0.9, h.torso * 0.5); },
                   palette::cream, h.limbWidth * 0.6, -h.torso * 0.6, h.torso * 0.6);
  // Stripes.
  draw::SetColor(cr, h.limbColor.Darker(0.3));
  cairo_set_line_width(cr, 6);
  // The stripes start outside the back edge and are cut by the clip, so they seem to wrap around
  // the body. One stroke after the loop paints all three.
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, -h.limbWidth * 1.4, -h.torso * (0.25 + i * 0.22));
    cairo_line_to(cr, -h.limbWidth * 0.4, -h.torso * (0.3 + i * 0.22));
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  draw::Outline(cr, torso, kOutline);
}
void CatHead(cairo_t* cr, const HeroLook& h, const Skeleton& s) {
  const double r = h.headRadius;
  const Point c = s.head;
  for (int side = -1; side <= 1; side += 2) {
    // The extra 0.1 of r moves both ears toward the front, to -0.45 and 0.65 of r, in keeping with
    // the turned face. The ears are drawn before the head, which then overlaps their bases.
    const double ex = c.x + side * r * 0.55 + r * 0.1;
    auto ear = [&](cairo_t* cc) {
      cairo_move_to(cc, ex - r * 0.38, c.y - r * 0.55);
      cairo_line_to(cc, ex + side * r * 0.08, c.y - r * 1.25);
      cairo_line_to(cc, ex + r * 0.38, c.y - r * 0.5);
      cairo_close_path(cc);
    };
    draw::Solid(cr, ear, h.limbColor, ex, c.y - r, r * 0.7, kOutline);
    cairo_new_path(cr);
    cairo_move_to(cr, ex - r * 0.2, c.y - r * 0.65);
    cairo_line_to(cr, ex + side * r * 0.06, c.y - r * 1.05);
    cairo_line_to(cr, ex + r * 0.2, c.y - r * 0.62);
    cairo_close_path(cr);
    draw::SetColor(cr, palette::pink.Lighter(0.3));
    cairo_fill(cr);
  }
  auto head = [&](cairo_t* cc) { draw::Ellipse(cc, c.x, c.y, r * 1.05, r * 0.92); };
  draw::Solid(cr, head, h.limbColor, c.x - r * 0.3, c.y - r * 0.4, r * 1.6, kOutline);
  auto muzzle = [&](cairo_t* cc) { draw::Ellipse(cc, c.x + r * 0.5, c.y + r * 0.35, r * 0.42, r * 0.3); };
  draw::FillShaded(cr, muzzle, palette::cream, c.x + r * 0.45, c.y + r * 0.25, r * 0.5);
  Eye(cr, c.x + r * 0.2, c.y - r * 0.12, r * 0.24, palette::green);
  Eye(cr, c.x + r * 0.74, c.y - r * 0.12, r * 0.21, palette::green);
  cairo_new_path(cr);
  draw::Ellipse(cr, c.x + r * 0.62, c.y + r * 0.22, r * 0.1, r * 0.07);
  draw::SetColor(cr, palette::pink.Darker(0.2));
  cairo_fill(cr);
  draw::SetColor(cr, palette::outline);
  cairo_set_line_width(cr, 2.5);
  // The whiskers start 5 pixels apart and end 12 apart, so they fan out. They run to 1.3 of r,
  // beyond the head's 1.05, which works because no clip is set here.
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, c.x + r * 0.85, c.y + r * 0.35 + i * 5);
    cairo_line_to(cr, c.x + r * 1.3, c.y + r * 0.3 + i * 12);
  }
  cairo_stroke(cr);
  draw::Highlight(cr, c.x - r * 0.4, c.y - r * 0.45, r * 0.25, r * 0.12, -0.7, 0.55);
}

// --- Knight: silver armour, blue tabard, plumed helmet, red cape.
void KnightBehind(cairo_t* cr, const HeroLook& h, const Skeleton& s) {
  const double wave = std::sin(s.phase * 2 * M_PI) * 12;
  const Point top = Along(s.hip, M_PI - s.lean, h.torso * 0.95);
  // The cape hangs from a point on the leaning torso, but its shape uses canvas axes and does not
  // turn with the lean.
  auto cape = [&](cairo_t* c) {
    cairo_move_to(c, top.x - 8, top.y);
    cairo_curve_to(c, top.x - 45, top.y + 20, top.x - 70, top.y + 60 + wave, top.x - 95, top.y + 95 + wave);
    // The hem's two corners take the wave with opposite signs, so the hem tilts as it flaps. At
    // wave 12 the corners are 107 and 93 below the top; at -12 they are 83 and 117.
    cairo_line_to(c, top.x - 60, top.y + 105 - wave);
    cairo_curve_to(c, top.x - 40, top.y + 80, top.x - 15, top.y + 60, top.x + 8, top.y + 40);
    cairo_close_path(c);
  };
  draw::Solid(cr, cape, palette::red, top.x - 40, top.y + 30, 110, kOutline);
}
void KnightBody(cairo_t* cr, const HeroLook& h, const Skeleton& s) {
  auto torso = Capsule(s, h.limbWidth * 2.6, 12, 12);
  draw::Solid(cr, torso, palette::steel.Lighter(0.2), s.shoulder.x - 10, s.shoulder.y + 10, h.torso * 1.2, kOutline);
  cairo_save(cr);
  torso(cr);
  cairo_clip(cr);
  cairo_translate(cr, s.hip.x, s.hip.y);
  cairo_rotate(cr, s.lean);
  // The tabard sits toward the front: its forward edge at 1.3 limb widths meets the torso's half
  // width. It reaches 26.6 pixels below the hip for a torso of 66, and the clip cuts it where the
  // capsule ends, at 12.
  auto tabard = [&](cairo_t* c) { cairo_rectangle(c, -h.limbWidth * 0.7, -h.torso * 0.9, h.limbWidth * 2, h.torso + 20); };
  draw::FillShaded(cr, tabard, palette::blue, 0, -h.torso * 0.6, h.torso);
  draw::Outline(cr, tabard, 4);
  cairo_new_path(cr);
  draw::Star(cr, h.limbWidth * 0.3, -h.torso * 0.5, 13, 5.5, 4);
  draw::SetColor(cr, palette::gold);
  cairo_fill(cr);
  cairo_restore(cr);
  draw::Outline(cr, torso, kOutline);
}
void KnightHead(cairo_t* cr, const HeroLook& h, const Skeleton& s) {
  const double r = h.headRadius;
  const Point c = s.head;
  // Plume sweeping back.
  auto plume = [&](cairo_t* cc) {
    cairo_move_to(cc, c.x, c.y - r * 0.9);
    cairo_curve_to(cc, c.x - r * 0.5, c.y - r * 1.7, c.x - r * 1.5, c.y - r * 1.4, c.x - r * 1.7, c.y - r * 0.6);
    cairo_curve_to(cc, c.x - r * 1.2, c.y - r * 0.95, c.x - r * 0.6, c.y - r * 0.9, c.x - r * 0.2, c.y - r * 0.5);
    cairo_close_path(cc);
  };
  // Drawn before the helmet so that the plume's root disappears behind the dome.
  draw::Solid(cr, plume, palette::blue.Lighter(0.15), c.x - r * 0.6, c.y - r * 1.3, r * 1.5, kOutline);
  auto helm = [&](cairo_t* cc) {
    cairo_move_to(cc, c.x - r, c.y + r * 0.85);
    cairo_line_to(cc, c.x - r, c.y - r * 0.1);
    // On a y-down canvas the sweep from M_PI to 2 * M_PI passes over the top, so this is the dome.
    // Its ends meet the straight sides at the same height, which keeps the outline smooth.
    cairo_arc(cc, c.x, c.y - r * 0.1, r, M_PI, 2 * M_PI);
    cairo_line_to(cc, c.x + r, c.y + r * 0.85);
    cairo_close_path(cc);
  };
  draw::Solid(cr, helm, palette::steel.Lighter(0.25), c.x - r * 0.3, c.y - r * 0.4, r * 1.7, kOutline);
  auto slit = [&](cairo_t* cc) { draw::RoundedRect(cc, c.x - r * 0.05, c.y - r * 0.2, r * 1.0, r * 0.22, 5); };
  cairo_new_path(cr);
  slit(cr);
  draw::SetColor(cr, palette::outline);
  cairo_fill(cr);
  draw::Glow(cr, c.x + r * 0.55, c.y - r * 0.1, r * 0.2, palette::yellow.WithAlpha(0.9));
  cairo_new_path(cr);
  cairo_move_to(cr, c.x + r * 0.3, c.y + r * 0.2);
  cairo_line_to(cr, c.x + r * 0.3, c.y + r * 0.7);
  cairo_move_to(cr, c.x + r * 0.6, c.y + r * 0.2);
  cairo_line_to(cr, c.x + r * 0.6, c.y + r * 0.7);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  draw::Highlight(cr, c.x - r * 0.45, c.y - r * 0.55, r * 0.3, r * 0.12, -0.6, 0.7);
}

// The position in this table becomes the hero's index and its folder, hero0 to hero3, so inserting
// or reordering rows renames the pictures. After the name and trail come thigh, shin, upper arm,
// forearm, torso, head radius and limb width, in that order.
const HeroLook kHeroes[] = {
    {"ninja", palette::red, 52, 50, 42, 40, 66, 44, 22, Hex(0x2b3163), Hex(0x1a1d3a), Hex(0xf5c9a0), NinjaBehind,
     NinjaBody, NinjaHead},
    {"robot", palette::cyan, 50, 48, 40, 38, 62, 42, 20, palette::steel.Darker(0.15), palette::charcoal.Lighter(0.2),
     palette::steel.Darker(0.1), RobotBehind, RobotBody, RobotHead},
    {"cat", palette::pink, 40, 38, 36, 32, 56, 54, 22, palette::orange, palette::cream, palette::cream, CatBehind,
     CatBody, CatHead},
    {"knight", palette::gold, 52, 50, 42, 40, 66, 44, 24, palette::steel.Lighter(0.05), palette::steel.Darker(0.3),
     palette::steel.Darker(0.2), KnightBehind, KnightBody, KnightHead},
};

// Paints from back to front, since nothing but drawing order gives depth. The torso covers the hip
// joints and the inner edges of what hangs behind, and the near arm comes last so that it passes
// in front of both body and head.
void DrawHero(cairo_t* cr, const HeroLook& h, const Pose& p) {
  const Skeleton s = Build(h, p);
  // The shadow stays on the ground line while a lift raises the figure, and it becomes fainter for
  // any lift above zero.
  draw::DropShadow(cr, kSize / 2.0, kGround - 2, 70, 10, p.lift > 0 ? 0.12 : 0.28);
  h.behind(cr, h, s);
  Arm(cr, h, s, 1, 0.3);
  Leg(cr, h, s, 1, 0.3);
  Leg(cr, h, s, 0, 0);
  h.body(cr, h, s);
  h.head(cr, h, s);
  Arm(cr, h, s, 0, 0);
}

// Builds the run from sines instead of hand-set poses. The second leg is half a turn behind the
// first, and each arm swings against the leg of the same index.
std::vector<Pose> RunCycle() {
  std::vector<Pose> frames;
  // Six samples at t = 0 to 5/6. A frame at t = 1 would repeat frame 0 and make the loop hesitate.
  for (int i = 0; i < 6; ++i) {
    const double t = i / 6.0, a = t * 2 * M_PI;
    Pose p{};
    p.lean = 0.22;
    p.phase = t;
    for (int leg = 0; leg < 2; ++leg) {
      const double q = a + leg * M_PI;
      // The knee folds most while the leg swings back up to the front.
      p.legs[leg] = {0.85 * std::sin(q), 0.25 + 1.1 * std::max(0.0, -std::cos(q - 0.6))};
      // In frame 0 both legs pass straight down, but the near knee has the minimum bend of 0.25
      // and the far one about 0.25 + 1.1 * 0.83 = 1.16, which tells the supporting leg from the
      // folded one. The elbows keep a fixed bend.
      p.arms[leg] = {-0.9 * std::sin(q), -1.3};
    }
    frames.push_back(p);
  }
  return frames;
}

// Both poses lift the lower sole 10 pixels off the ground line, which also selects the faint
// shadow. Their phases of 0.25 and 0.75 put the cloth and tails at opposite ends of their wave.
std::vector<Pose> JumpPoses() {
  // Take-off tuck, then the spread slash pose at the top of the jump.
  return {{0.15, {{1.3, 2.0}, {0.6, 1.7}}, {{2.6, 0.3}, {2.2, 0.4}}, 0.25, 10},
          {0.3, {{1.0, 0.7}, {-0.7, 1.1}}, {{1.7, -0.1}, {-1.1, -0.5}}, 0.75, 10}};
}

std::vector<Pose> SitPoses() {
  // A deep landing crouch, then standing at rest.
  return {{0.5, {{1.5, 2.4}, {1.2, 2.3}}, {{0.7, -0.9}, {0.3, -0.9}}, 0.0},
          {0.06, {{0.18, 0.25}, {-0.12, 0.15}}, {{0.2, -0.5}, {-0.15, -0.4}}, 0.5}};
}

}  // namespace

void DrawHeroes(ArtSet& art) {
  // The names are used in the picture paths and as keys in the metadata. At these rates a run
  // cycle lasts 6 / 14, about 0.43 seconds, the jump 0.25 and the landing 0.33.
  const struct {
    const char* name;
    std::vector<Pose> poses;
    double framesPerSecond;
  } animations[] = {{"run", RunCycle(), 14}, {"jump", JumpPoses(), 8}, {"sit", SitPoses(), 6}};
  // The pivot lies on the soles, (320 - 314) / 320 = 0.01875 of the height up from the bottom
  // edge. kGround is a double, so this is not an integer division that would give 0.
  const Pivot feet{0.5, (kSize - kGround) / kSize};
  int index = 0;
  for (const HeroLook& h : kHeroes) {
    const std::string folder = "characters/hero" + std::to_string(index);
    nlohmann::json anims = nlohmann::json::object();
    for (const auto& anim : animations) {
      std::vector<std::string> frames;
      for (std::size_t i = 0; i < anim.poses.size(); ++i) {
        const Pose pose = anim.poses[i];
        // The pose is captured by value because it is local to this loop pass; the look can be a
        // reference because kHeroes lasts for the whole program. The string that Add returns is
        // what the metadata lists, in playing order.
        frames.push_back(art.Add(folder + "/" + anim.name + "_" + std::to_string(i), kSize, kSize, feet,
                                 kWorldPixelsPerUnit, [&h, pose](cairo_t* cr) { DrawHero(cr, h, pose); }));
      }
      // The JSON library turns a braced list of pairs that begin with strings into an object, so
      // this becomes one entry with two named fields.
      anims[anim.name] = {{"frames", frames}, {"framesPerSecond", anim.framesPerSecond}};
    }
    art.AddSection("heroes", {{"index", index},
                              {"name", h.name},
                              {"folder", folder},
                              {"trailColor", h.trail.Array()},
                              {"animations", anims}});
    ++index;
  }
}
