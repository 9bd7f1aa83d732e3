/*
 * Builds a fixed stock of hidden objects for the feedback of play and hands them to the components
 * that show them later. The floating points are world text and need no HUD, so they are made
 * first; the coins and the ghost hang in the HUD and are skipped without its root. The sprites and
 * texts are left for those components to fill or move, and what is built here starts switched off.
 */
#include "content/feedback/play_feedback.h"

#include <string>

#include "content/art_library.h"
#include "content/feedback/coin_flight.h"
#include "content/feedback/floating_points.h"
#include "content/feedback/multiplier_pulse.h"
#include "content/screens/screens.h"
#include "content/screens/ui_kit.h"
#include "content/world_kit.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/effects/xcombo_effect.h"

namespace content {

namespace {

// More than the most fruits one jump slashes, and the coins of a stream.
constexpr int kFloatingNumbers = 12;
constexpr int kFlyingCoins = 8;

void BuildFloatingPoints(engine::Scene& scene) {
  engine::SceneObject& root = scene.CreateObject("FloatingPoints");
  auto& points = root.AddComponent<FloatingPoints>();
  // Each number is switched off before it joins the list, so the list's length is the most that
  // can be on screen at once.
  for (int i = 0; i < kFloatingNumbers; ++i) {
    engine::SceneObject& number = Child(root, "Points" + std::to_string(i));
    auto& text = number.AddComponent<engine::TextMesh>();
    text.font = "DejaVuSans-Bold";
    text.fontSize = 64;
    text.characterSize = 0.07f;
    text.color = palette::kGold;
    auto& mesh = number.AddComponent<engine::MeshRenderer>();
    // Above the splashes, the call-outs and the hero.
    mesh.sortingLayerName = kLayerForeground;
    mesh.sortingOrder = 45;
    number.SetActive(false);
    points.numbers.push_back(&text);
  }
}

void BuildCoinFlight(const ArtLibrary& art, const PlayHud& hud) {
  engine::SceneObject& layer = UiFill(*hud.root, "CoinFlights");
  auto& flight = layer.AddComponent<CoinFlight>();
  auto coin = art.Sprite("ui/coin.png");
  for (int i = 0; i < kFlyingCoins; ++i) {
    // The flyers are children of a layer filling the HUD, so they hide with it.
    engine::SceneObject& flyer = UiChild(layer, "FlyingCoin" + std::to_string(i), {0, 0}, {0, 0}, {84, 84});
    AddImage(flyer, coin);
    flyer.SetActive(false);
    flight.coins.push_back(&flyer);
  }
  // The counter handed over is the label's parent object, not the text itself; with no coin label
  // it keeps its default.
  if (hud.coins) flight.counter = hud.coins->gameObject().parent();
}

void BuildMultiplierGhost(const PlayHud& hud) {
  if (!hud.badge) return;
  engine::SceneObject& badge = hud.badge->gameObject();
  engine::SceneObject* bar = badge.parent();
  if (!bar) return;
  // Under the badge: a sibling just before it, at its place and size.
  engine::SceneObject& ghost = UiChild(*bar, "MultiplierGhost", {1, 1}, {-130, -290}, {170, 170});
  // Taking the badge's own index moves the badge one place on: if the badge was at 3, the ghost
  // becomes 3 and the badge 4, drawn over it.
  ghost.SetSiblingIndex(badge.GetSiblingIndex());
  engine::Image& picture = AddImage(ghost, nullptr);
  ghost.SetActive(false);
  // The pulse sits on the bar rather than on the ghost, because the ghost starts switched off.
  auto& pulse = bar->AddComponent<MultiplierPulse>();
  pulse.ghost = &picture;
  pulse.badge = hud.badge->badge;
}

}  // namespace

void BuildPlayFeedback(engine::Scene& scene, const ArtLibrary& art, const PlayHud& hud) {
  BuildFloatingPoints(scene);
  if (!hud.root) return;
  BuildCoinFlight(art, hud);
  BuildMultiplierGhost(hud);
}

}  // namespace content
