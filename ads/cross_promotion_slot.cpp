/*
 * Asks AdsKivo for a picture on enabling, then polls each frame until one is up; visibility and
 * tap handling follow from whether the image has a sprite.
 */
#include "ads/cross_promotion_slot.h"

#include "ads/ads_kivo.h"
#include "engine/ui/image.h"

const engine::TypeInfo& CrossPromotionSlot::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<CrossPromotionSlot>("CrossPromotionSlot").Base(engine::Behaviour::Type());
  return info;
}

void CrossPromotionSlot::OnEnable() {
  if (Kivo::NativePlugin::AdsKivo* kivo = ads.Get()) kivo->ShowAds();
  Reveal();
}

void CrossPromotionSlot::Update() {
  engine::Image* image = picture.Get();
  Kivo::NativePlugin::AdsKivo* kivo = ads.Get();
  // The empty-sprite test ends the polling after the first picture, so later downloads wait for
  // the next enabling.
  if (image && kivo && !image->sprite && kivo->currentTexture) kivo->ShowAds();
  Reveal();
}

void CrossPromotionSlot::Reveal() {
  if (engine::Image* image = picture.Get()) {
    image->color = image->sprite ? engine::Color::White() : engine::Color::Rgba8(0, 0, 0, 0);
    image->raycastTarget = image->sprite != nullptr;
  }
}
