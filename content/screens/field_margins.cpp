/*
 * Lays four translucent rectangles around the centred play field, grouped under one full-screen
 * object that becomes the first child of the HUD, so that the rest of the HUD draws over them.
 */
#include "content/screens/field_margins.h"

#include "content/screens/ui_kit.h"
#include "content/world_kit.h"
#include "engine/scene/scene_object.h"

namespace content {

namespace {

constexpr float kFieldWidth = 1080, kFieldHeight = 1920;
// 1080 / 1920 is 0.5625, which a float holds exactly, so the comparison needs no tolerance.
static_assert(kFieldWidth / kFieldHeight == kFieldAspect, "the screens' reference rectangle is the play field");
/// Far past any screen's edge: a margin is at most a few field widths.
constexpr float kReach = 20000;
constexpr engine::Color kMarginShade = engine::Color::Rgba8(20, 12, 34, 110);

}  // namespace

void BuildFieldMargins(engine::SceneObject& hud) {
  engine::SceneObject& margins = UiFill(hud, "FieldMargins");
  margins.SetAsFirstSibling();
  struct Side {
    const char* name;
    engine::Vec2 centre, size;
  };
  // Each centre lies half the field plus half the reach from the middle. Right: (1080 + 20000) / 2
  // = 10540, so its inner edge is 10540 - 10000 = 540, the field's edge. Left and Right also cover
  // the corners; Top and Bottom are just as wide as the field, since an overlap would shade twice.
  const Side sides[] = {
      {"Left", {-(kFieldWidth + kReach) / 2, 0}, {kReach, kReach}},
      {"Right", {(kFieldWidth + kReach) / 2, 0}, {kReach, kReach}},
      {"Top", {0, (kFieldHeight + kReach) / 2}, {kFieldWidth, kReach}},
      {"Bottom", {0, -(kFieldHeight + kReach) / 2}, {kFieldWidth, kReach}},
  };
  for (const Side& side : sides)
    AddImage(UiChild(margins, side.name, {0.5f, 0.5f}, side.centre, side.size), nullptr, kMarginShade);
}

}  // namespace content
