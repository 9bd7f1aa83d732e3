/*
 * Builds the HUD shown during play and returns pointers to the parts that change, so that the code
 * running the game can write to them without searching the tree. The top bar holds the pause
 * button, two counters, the clock and the multiplier medal. The clock and the medal share one kind
 * of scale animation, with different peaks. The root is left active here.
 */
#include "content/art_library.h"
#include "content/screens/screens.h"
#include "content/screens/ui_kit.h"
#include "content/world_kit.h"
#include "engine/anim/animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/effects/xcombo_effect.h"
#include "screens/ui_manager.h"

namespace content {

namespace {

using engine::AnimatedProperty;

/// A dark plate with an icon and a number, for the HUD's top bar.
engine::Text& Counter(engine::SceneObject& parent, const ArtLibrary& art, const char* name, engine::Vec2 anchor,
                      engine::Vec2 position, const char* icon, engine::Color color) {
  engine::SceneObject& plate = UiChild(parent, name, anchor, position, {330, 120});
  AddPanel(art, plate, palette::kPlate);
  AddImage(UiChild(plate, "Icon", {0, 0.5f}, {60, 0}, {84, 84}), art.Sprite(icon));
  // The digits start clear of the icon's right edge (at 102).
  return AddLabel(UiChild(plate, "Value", {0, 0.5f}, {222, 0}, {200, 100}), "0", 58, color,
                  engine::TextAnchor::MiddleLeft);
}

/// Scales its object up and back: the clock's bump on a time change and
/// the badge's pop when the multiplier changes.
std::shared_ptr<engine::AnimationClip> Bump(const char* name, float peak) {
  auto clip = MakeClip(name, 0.3f, false);
  // Keys are time and scale: full size at 0, the peak after 0.1 s, back to 1 at 0.3 s, so a
  // finished clip leaves the object at its normal size. With the clock's peak of 1.18, its
  // 350-wide plate swells to 413.
  clip->Curve("", AnimatedProperty::ScaleX, {{0, 1}, {0.1f, peak}, {0.3f, 1}});
  clip->Curve("", AnimatedProperty::ScaleY, {{0, 1}, {0.1f, peak}, {0.3f, 1}});
  return clip;
}

}  // namespace

PlayHud BuildPlayHud(engine::SceneObject& canvas, const ArtLibrary& art, UiManager& screens) {
  PlayHud hud;
  engine::SceneObject& root = UiFill(canvas, "PlayHud");
  hud.root = &root;
  engine::SceneObject& bar = UiFill(root, "TopBar");

  engine::SceneObject& pause = UiChild(bar, "PauseButton", {0, 1}, {105, -105}, {150, 150});
  Wire(AddButton(pause, art.Sprite("ui/icon_pause.png"), "").onClick, screens, &UiManager::Pause);

  // The plate covers 210 to 540 from the left edge and the pause button 30 to 180, so 30 units
  // separate them.
  hud.score = &Counter(bar, art, "Score", {0, 1}, {375, -105}, "ui/score.png", palette::kCream);
  hud.coins = &Counter(bar, art, "Coins", {1, 1}, {-185, -105}, "ui/coin.png", palette::kGold);

  engine::SceneObject& clock = UiChild(bar, "Clock", {0.5f, 1}, {0, -250}, {350, 120});
  AddPanel(art, clock, palette::kPlate);
  AddImage(UiChild(clock, "Icon", {0, 0.5f}, {62, 0}, {84, 84}), art.Sprite("ui/clock.png"));
  engine::SceneObject& time = UiChild(clock, "Time", {0, 0.5f}, {226, 0}, {244, 100});
  hud.clock = &AddLabel(time, "03 : 00", 54, palette::kCream, engine::TextAnchor::MiddleLeft);
  auto& bump = clock.AddComponent<engine::Animation>();
  // Without this the clip could run as soon as the HUD appears; it is meant to be started through
  // the returned clockBump.
  bump.playAutomatically = false;
  bump.AddClip(Bump("clock_bump", 1.18f));
  hud.clockBump = &bump;

  engine::SceneObject& badge = UiChild(bar, "Multiplier", {1, 1}, {-130, -290}, {170, 170});
  engine::Image& medal = AddImage(badge, nullptr);
  // The medal has no sprite yet, so just its image is disabled. The object stays active, and with
  // it the animation and the combo effect that share it.
  medal.SetEnabled(false);
  auto& pop = badge.AddComponent<engine::Animation>();
  pop.playAutomatically = false;
  pop.AddClip(Bump("badge_pop", 1.35f));
  auto& multiplier = badge.AddComponent<XcomboEffect>();
  multiplier.badge = &medal;
  multiplier.anima = &pop;
  hud.badge = &multiplier;
  return hud;
}

}  // namespace content
