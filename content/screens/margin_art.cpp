/*
 * Shows the chosen hero and the chosen place beside the portrait column when the screen is wider
 * than it is high. BuildMarginArt makes both sides and fills the sprite lists in the art library's
 * order; LateUpdate then switches the sides and picks sprites by the indices in ShopSelection, so
 * the lists must keep that order.
 */
#include "content/screens/margin_art.h"

#include "content/art_library.h"
#include "content/screens/ui_kit.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "shop/shop_selection.h"

namespace content {

namespace {

// A missing image or an index outside the list leaves the picture as it was: with three sprites, 0
// to 2 are taken, while -1 and 3 are ignored.
void Follow(engine::Image* image, const std::vector<std::shared_ptr<engine::Sprite>>& sprites, int chosen) {
  if (image && chosen >= 0 && static_cast<size_t>(chosen) < sprites.size()) image->sprite = sprites[chosen];
}

}  // namespace

const engine::TypeInfo& MarginArt::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<MarginArt>("content.MarginArt").Base(engine::Behaviour::Type());
  return info;
}

void MarginArt::LateUpdate() {
  const engine::Screen* screen = scene().Service<engine::Screen>();
  // Without a Screen service the screen counts as narrow, and both sides stay hidden.
  const bool wide = screen && screen->aspect() > 1;
  for (const auto& side : sides)
    if (side && side->activeSelf() != wide) side->SetActive(wide);
  // The sprites are set in the same pass that switches the sides on, so a choice made while they
  // were hidden is picked up at once.
  if (!wide) return;
  const ShopSelection& chosen = scene().session().Get<ShopSelection>();
  Follow(hero.Get(), heroes, chosen.characterActive);
  Follow(place.Get(), places, chosen.placeActive);
}

MarginArt& BuildMarginArt(engine::SceneObject& screen, const ArtLibrary& art) {
  auto& margins = screen.AddComponent<MarginArt>();
  // Beside the portrait column (1080 reference units wide, centred).
  engine::SceneObject& left = UiChild(screen, "MarginHero", {0.5f, 0.5f}, {-1150, -120}, {720, 720});
  margins.hero = &AddImage(left, nullptr);
  margins.hero->preserveAspect = true;
  // A hero without sitting frames still gets an entry, a null one, because skipping it would shift
  // the index of each hero after it.
  for (const HeroArt& look : art.heroes())
    margins.heroes.push_back(look.sit.frames.empty() ? nullptr : art.Sprite(look.sit.frames.back()));
  // Centred at 1150 and 600 wide, the plate begins at 850, well clear of the column's edge at 540.
  engine::SceneObject& right = UiChild(screen, "MarginPlace", {0.5f, 0.5f}, {1150, 0}, {600, 780});
  AddPanel(art, right);
  margins.place = &AddImage(UiChild(right, "Picture", {0.5f, 0.5f}, {0, 0}, {540, 720}), nullptr);
  for (const PlaceArt& place : art.places()) margins.places.push_back(art.Sprite(place.thumbnail));
  margins.sides = {&left, &right};
  left.SetActive(false);
  right.SetActive(false);
  return margins;
}

}  // namespace content
