/*
 * Offers three operation names for one action: the latter two methods just call `ShowRewardVideo`,
 * so the choice of network stays with the controller's `rewardAds`. The hub and controller are
 * looked up on each call, so the button holds no pointer to either.
 */
#include "ads/ads_button.h"

#include "ads/ads_controller.h"
#include "services/plugin_persistent.h"

const engine::TypeInfo& AdsButton::Type() {
  // A function-local static: the description is built on the first call and the same object is
  // returned afterwards.
  static const engine::TypeInfo info = engine::TypeInfo::Describe<AdsButton>("AdsButton")
                                           .Base(Kivo::ButtonRegister::Type())
                                           .Operation("ShowRewardVideo", &AdsButton::ShowRewardVideo)
                                           .Operation("ShowRewardVideoAds", &AdsButton::ShowRewardVideoAds)
                                           .Operation("ShowRewardSecondNetwork", &AdsButton::ShowRewardSecondNetwork);
  return info;
}

void AdsButton::ShowRewardVideo() {
  using Kivo::NativePlugin::PluginPersistent;
  if (PluginPersistent* hub = PluginPersistent::Instance())
    if (auto* ads = hub->Get<Kivo::NativePlugin::AdsController>()) ads->ShowRewardVideo();
}

void AdsButton::ShowRewardVideoAds() { ShowRewardVideo(); }

void AdsButton::ShowRewardSecondNetwork() { ShowRewardVideo(); }
