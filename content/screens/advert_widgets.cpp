/*
 * Builds the advert pieces as child objects and hands the controlling components pointers to the
 * widgets they drive. Controllers sit above the parts that start hidden, so hiding those does not
 * switch the controllers off. The home slot takes two steps in a fixed order: AddHomePromotion
 * builds it, then WireHomePromotion finds it and links it with the ads plugin.
 */
#include "content/screens/advert_widgets.h"

#include <string>

#include "ads/ads_button.h"
#include "ads/ads_kivo.h"
#include "ads/cross_promotion_slot.h"
#include "ads/no_ads_offer.h"
#include "ads/reward_button.h"
#include "content/art_library.h"
#include "content/button_call.h"
#include "content/screens/promotion_placement.h"
#include "content/screens/reward_flight.h"
#include "content/screens/shop_entry_look.h"
#include "content/screens/ui_kit.h"
#include "content/screens/wide_arrangement.h"
#include "content/world_kit.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace content {

void AddRewardOffer(engine::SceneObject& gameOverRoot, const ArtLibrary& art) {
  engine::SceneObject& offer = UiChild(gameOverRoot, "RewardOffer", {0.5f, 0}, {0, 84}, {780, 124});
  // On its side the caption, grown to the minimum size, takes one line beside the coin.
  offer.AddComponent<WideArrangement>().wideWidth = 1300;
  auto& reward = offer.AddComponent<RewardButton>();
  // The button is a child of the offer instead of the offer itself, so RewardButton stays on an
  // active object while its button is hidden.
  engine::SceneObject& object = UiFill(offer, "RewardButton");
  engine::Button& button = AddButton(object, art.Sprite("ui/button_orange.png"), "", 48);
  AddImage(UiChild(object, "Icon", {0, 0.5f}, {78, 4}, {72, 72}), art.Sprite("ui/coin.png"));
  reward.caption = &AddLabel(UiSpan(object, "Caption", 0.5f, 4, 90, 104, 16), "", 40,
                             engine::Color::White());
  reward.button = &object;
  auto& ads = object.AddComponent<AdsButton>();
  WireButtonCall(button.onClick, ads, &AdsButton::ShowRewardVideo);
  object.SetActive(false);

  // The reward's coins fly from the offer into the bar towards the next shop item.
  engine::SceneObject& flyer = UiChild(gameOverRoot, "RewardCoinsFlight", {0, 0}, {0, 0}, {260, 110});
  AddImage(UiChild(flyer, "Coin", {0, 0.5f}, {55, 0}, {90, 90}), art.Sprite("ui/coin.png"));
  auto& flight = gameOverRoot.AddComponent<RewardFlight>();
  flight.caption = &AddLabel(UiChild(flyer, "Caption", {0, 0.5f}, {175, 0}, {150, 100}), "", 64, palette::kGold,
                             engine::TextAnchor::MiddleLeft);
  flight.flyer = &flyer;
  flight.from = &offer;
  engine::SceneObject* panel = gameOverRoot.FindChild("Panel");
  // Both names are looked up among children built earlier. If either is missing, the target stays
  // null and an error is logged, but the offer itself is still built.
  flight.to = panel ? panel->FindChild("NextItem") : nullptr;
  if (!flight.to) engine::Log::Error("Scene wiring: the game-over panel has no NextItem bar for the reward's coins");
  flyer.SetActive(false);
}

void AddHomePromotion(engine::SceneObject& homeContent) {
  engine::SceneObject& slot = UiChild(homeContent, "CrossPromotion", {1, 0}, {-140, 175}, {250, 300});
  // With no sprite and alpha 0 the slot starts out invisible.
  engine::Image& picture = AddImage(slot, nullptr, engine::Color::Rgba8(0, 0, 0, 0), false);
  picture.preserveAspect = true;
  slot.AddComponent<CrossPromotionSlot>().picture = &picture;
  slot.AddComponent<PromotionPlacement>();
}

void WireHomePromotion(engine::SceneObject& homeRoot, Kivo::NativePlugin::AdsKivo& ads) {
  CrossPromotionSlot* slot = homeRoot.GetComponentInChildren<CrossPromotionSlot>(true);
  if (!slot) {
    engine::Log::Error("Scene wiring: the home screen has no cross-promotion slot");
    return;
  }
  slot->ads = &ads;
  // The link runs both ways: the slot learns its ads source, and the plugin gets the Image that
  // AddHomePromotion stored in the slot. Calling this before that slot is built only logs an
  // error.
  ads.images = slot->picture;
}

void AddNoAdsEntry(engine::SceneObject& shopRoot, const ArtLibrary& art, int price) {
  engine::SceneObject* window = shopRoot.FindChild("Window");
  // Without a Window the entry hangs directly on the shop root, with the same offsets.
  engine::SceneObject& parent = window ? *window : shopRoot;
  // Between the title and the tabs, so that it shows whichever tab is open.
  engine::SceneObject& row = UiChild(parent, "NoAdsEntry", {0.5f, 1}, {0, -218}, {880, 100});
  AddPanel(art, row, palette::kShade);
  AddLabel(UiChild(row, "Name", {0, 0.5f}, {250, 0}, {440, 70}), "No adverts", 42, palette::kCream,
           engine::TextAnchor::MiddleLeft);
  auto& offer = row.AddComponent<NoAdsOffer>();
  offer.price = price;

  engine::SceneObject& buy = UiChild(row, "BuyNoAds", {1, 0.5f}, {-125, 0}, {220, 86});
  Wire(AddButton(buy, art.Sprite("ui/button_orange.png"), "").onClick, offer, &NoAdsOffer::Buy);
  AddImage(UiChild(buy, "Coin", {0, 0.5f}, {46, 3}, {54, 54}), art.Sprite("ui/coin.png"));
  auto& priceLook = buy.AddComponent<PriceLook>();
  // The one price argument feeds the offer, this look and the label below; changing one alone
  // would show a price other than the one handed to the offer.
  priceLook.price = price;
  // Looked up once AddButton has run on this object, so the order of these steps matters.
  priceLook.priceFace = buy.GetComponent<engine::Image>();
  priceLook.priceText = &AddLabel(UiChild(buy, "Price", {0, 0.5f}, {135, 3}, {130, 70}), std::to_string(price), 38,
                                  engine::Color::White(), engine::TextAnchor::MiddleLeft);
  offer.buy = &buy;

  engine::SceneObject& bought = UiChild(row, "AdvertsOff", {1, 0.5f}, {-150, 0}, {280, 86});
  AddImage(UiChild(bought, "Check", {0, 0.5f}, {36, 0}, {64, 64}), art.Sprite("ui/check.png"));
  AddLabel(UiChild(bought, "Caption", {0, 0.5f}, {160, 0}, {210, 70}), "ADVERTS OFF", 30, palette::kGold);
  // The buy button and this face are siblings, so NoAdsOffer, which holds both, can show one
  // without the other.
  bought.SetActive(false);
  offer.bought = &bought;
}

}  // namespace content
