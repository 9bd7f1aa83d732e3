/*
 * Sells advert removal for coins and switches two objects to match. `Buy` checks, pays, sets the
 * flag and calls `Refresh`, which also runs whenever the component is enabled. The flag is read
 * from the controller each time, so no copy here can go stale.
 */
#include "ads/no_ads_offer.h"

#include "ads/ads_controller.h"
#include "engine/core/log.h"
#include "engine/core/reflection_json.h"
#include "engine/io/preference_store.h"
#include "engine/scene/scene.h"
#include "game/effects/vibration_cue.h"
#include "game/flow/game_manager.h"
#include "services/plugin_persistent.h"

using Kivo::NativePlugin::AdsController;
using Kivo::NativePlugin::PluginPersistent;

namespace {

AdsController* Controller() {
  PluginPersistent* hub = PluginPersistent::Instance();
  return hub ? hub->Get<AdsController>() : nullptr;
}

}  // namespace

const engine::TypeInfo& NoAdsOffer::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<NoAdsOffer>("NoAdsOffer")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Buy", &NoAdsOffer::Buy)
                                           .Field("price", &NoAdsOffer::price);
  return info;
}

void NoAdsOffer::Buy() {
  AdsController* ads = Controller();
  GameManager* gm = GameManager::Instance();
  // All checks come before any change. The flag test prevents paying twice, and an exact balance
  // is enough: 1500 coins at the default price leave 0.
  if (!ads || !gm || ads->disableAds() || gm->coinTotal < price) return;
  {
    // The debit and the adverts switched off are stored together or not at all.
    const auto purchase = scene().prefs().BeginTransaction();
    gm->AddCoinTotal(-price);
    ads->DisableAds();
  }
  Vibrate(scene(), VibrationCue::Purchase);
  engine::Log::Info("No adverts bought for " + std::to_string(price) + " coins");
  Refresh();
}

void NoAdsOffer::Refresh() {
  const AdsController* ads = Controller();
  // Without a controller adverts count as on, so the price button shows, but `Buy` returns without
  // charging.
  const bool off = ads && ads->disableAds();
  if (buy.Get()) buy->SetActive(!off);
  if (bought.Get()) bought->SetActive(off);
}
