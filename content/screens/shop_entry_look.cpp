/*
 * Compares the coin bank with a shop price, every frame to tint the price button and around a tap
 * to report its outcome. BeforeTap, the entry's buy-or-choose operation and AfterTap must run in
 * that order, since the outcome is read from the ownership and coins saved before the purchase
 * could change them. The result goes as one line to ShopNotice, which counts itself down and fades
 * in its own LateUpdate. Entries and separate price buttons share ShowPriceReach, so both grey by
 * one rule.
 */
#include "content/screens/shop_entry_look.h"

#include <algorithm>

#include "engine/core/reflection_json.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "shop/character_shop.h"
#include "shop/place_shop.h"

namespace content {

namespace {

// With no game manager the bank counts as 0, so a price above 0 shows as out of reach.
int Bank() {
  const GameManager* gm = GameManager::Instance();
  return gm ? gm->coinTotal : 0;
}

// A null item, or a ShopItem of neither kind, gives null, which the callers take as nothing to do.
const DataShop* DataOf(const ShopItem* item) {
  if (const auto* hero = dynamic_cast<const CharacterShop*>(item)) return &hero->dataCharacter;
  if (const auto* place = dynamic_cast<const PlaceShop*>(item)) return &place->data;
  return nullptr;
}

}  // namespace

const engine::TypeInfo& ShopNotice::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<ShopNotice>("content.ShopNotice").Base(engine::Behaviour::Type());
  return info;
}

// A second call while a line still shows replaces the text and restarts the full countdown.
void ShopNotice::Show(const std::string& text) {
  if (!label || !plate) return;
  label->text = text;
  gameObject().SetAsLastSibling();
  plate->SetActive(true);
  left_ = seconds;
  SetAlpha(1);
}

void ShopNotice::LateUpdate() {
  if (left_ <= 0 || !plate) return;
  left_ -= scene().time().unscaledDeltaTime();
  // Fades over its last half second.
  SetAlpha(std::clamp(left_ / 0.5f, 0.0f, 1.0f));
  if (left_ <= 0) plate->SetActive(false);
}

// Uses `plate` unchecked; both callers have tested it first.
void ShopNotice::SetAlpha(float alpha) {
  for (engine::Graphic* graphic : plate->GetComponentsInChildren<engine::Graphic>()) graphic->SetRenderedAlpha(alpha);
}

const engine::TypeInfo& ShopEntryLook::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ShopEntryLook>("content.ShopEntryLook")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("BeforeTap", &ShopEntryLook::BeforeTap)
                                           .Operation("AfterTap", &ShopEntryLook::AfterTap);
  return info;
}

void ShopEntryLook::BeforeTap() {
  ownedBefore_ = item && item->purchased();
  coinsBefore_ = Bank();
}

void ShopEntryLook::AfterTap() {
  const DataShop* data = DataOf(item.Get());
  // A tap on an item already owned only chooses it, so there is nothing to announce.
  if (!data || ownedBefore_) return;
  if (!item->purchased()) {
    // Counted from the bank before the tap: a price of 500 with 380 coins gives 120. At 0 or less,
    // coins were not what stopped the purchase, so no line shows.
    const int missing = data->coin - coinsBefore_;
    if (notice && missing > 0) notice->Show("You need " + std::to_string(missing) + " more coins");
    return;
  }
  if (boughtPicture && picture) boughtPicture->sprite = picture;
  if (notice && dynamic_cast<const PlaceShop*>(item.Get())) notice->Show(data->name + " is yours!");
}

void ShopEntryLook::LateUpdate() {
  const DataShop* data = DataOf(item.Get());
  if (!data) return;
  const bool owned = item->purchased();
  const bool inUse = owned && item->active && item->active->activeSelf();
  if (useLabel && useLabel->activeSelf() != (owned && !inUse)) useLabel->SetActive(owned && !inUse);
  ShowPriceReach(priceFace.Get(), priceText.Get(), data->coin);
}

void ShowPriceReach(engine::Image* face, engine::Text* text, int price) {
  // A bank equal to the price is enough.
  const bool reachable = Bank() >= price;
  if (face) face->color = reachable ? engine::Color::White() : engine::Color::Rgba8(120, 116, 130);
  if (text) text->color = reachable ? engine::Color::White() : engine::Color::Rgba8(200, 196, 206);
}

const engine::TypeInfo& PriceLook::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<PriceLook>("content.PriceLook")
                                           .Base(engine::Behaviour::Type())
                                           .Field("price", &PriceLook::price);
  return info;
}

void PriceLook::LateUpdate() { ShowPriceReach(priceFace.Get(), priceText.Get(), price); }

}  // namespace content
