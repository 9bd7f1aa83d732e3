/*
 * Prepares the advert networks, subscribes the event entries and passes each request to the hub
 * component that serves it. `Awake` must run first; afterwards events arrive at the static
 * `ShowAds` through `EventAds`, and player requests go through `ShowRewardAds`. The static methods
 * find the controller and the networks through the hub on each call. The removal flag lives in
 * memory for the checks and in the preferences for the next run.
 */
#include "ads/ads_controller.h"

#include "ads/second_ad_network.h"
#include "ads/banner_ad_network.h"
#include "ads/sdk/video_advert_sdk.h"
#include "ads/video_ads.h"
#include "engine/core/log.h"
#include "engine/core/reflection_json.h"
#include "engine/io/preference_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "services/plugin_persistent.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& AdsController::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<AdsController>("Kivo.NativePlugin.AdsController")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("ShowRewardVideo", &AdsController::ShowRewardVideo)
                                           .Operation("DisableAds", &AdsController::DisableAds)
                                           .Field("gameId", &AdsController::gameId);
  return info;
}

void AdsController::Awake() {
  if (sdk && sdk->isSupported()) sdk->Initialize(gameId);
  // The loop takes references because each entry subscribes with its own address. `std::list`
  // keeps those addresses valid when other entries are added, but an entry added after this loop
  // is not subscribed here.
  for (EventAds& entry : eventAds) entry.Initial();
  if (BannerAdNetwork* bannerAdNetwork = gameObject().GetComponent<BannerAdNetwork>()) {
    if (CheckEventAds(TypeAds::BannerNetworkInterstitial)) bannerAdNetwork->fullBanner.Init();
    if (CheckEventAds(TypeAds::BannerNetworkShowBanner)) bannerAdNetwork->banner.Init();
  }
  if (SecondAdNetwork* secondAdNetwork = gameObject().GetComponent<SecondAdNetwork>()) {
    if (CheckEventAds(TypeAds::SecondNetworkInterstitial)) secondAdNetwork->LoadInterstitial();
    // A rewarded video is loaded if an event entry asks for one or if `rewardAds` names this
    // network, since the player's request needs no event entry.
    if (CheckEventAds(TypeAds::SecondNetworkRewardVideo) || rewardAds == TypeRewardAds::SecondNetwork)
      secondAdNetwork->LoadRewardVideo();
  }
  engine::PreferenceStore& prefs = scene().prefs();
  // On the first run the key is created as 0. Later only the value 1 turns adverts off; any other
  // stored number leaves them on.
  if (!prefs.HasKey(const_RemoveAds)) {
    disableAds_ = false;
    prefs.SetInt(const_RemoveAds, 0);
  } else {
    disableAds_ = prefs.GetInt(const_RemoveAds) == 1;
  }
}

void AdsController::ShowAds(TypeAds typeAds) {
  engine::Log::Info("ShowAds!");
  PluginPersistent* hub = PluginPersistent::Instance();
  AdsController* controller = hub ? hub->Get<AdsController>() : nullptr;
  // A hub without a controller counts as adverts on. The test stands before the switch, so it also
  // stops the two rewarded kinds when an event asks for them, unlike the same videos requested
  // through `ShowRewardAds`.
  if (!hub || (controller && controller->disableAds_)) return;
  switch (typeAds) {
    case TypeAds::BannerNetworkInterstitial:
      if (BannerAdNetwork* bannerAdNetwork = hub->Get<BannerAdNetwork>()) {
        bannerAdNetwork->fullBanner.ShowFullBanner();
        engine::Log::Info("BannerNetworkInterstitial!");
      }
      break;
    case TypeAds::BannerNetworkShowBanner:
      if (BannerAdNetwork* bannerAdNetwork = hub->Get<BannerAdNetwork>()) bannerAdNetwork->banner.ShowBanner();
      break;
    case TypeAds::BannerNetworkHideBanner:
      if (BannerAdNetwork* bannerAdNetwork = hub->Get<BannerAdNetwork>()) bannerAdNetwork->banner.HideBanner();
      break;
    case TypeAds::NetworkVideo:
      if (VideoAds* video = hub->Get<VideoAds>()) {
        video->ShowAd();
        engine::Log::Info("NetworkVideo!");
      }
      break;
    case TypeAds::RewardVideoNetwork:
      if (VideoAds* video = hub->Get<VideoAds>()) video->ShowRewardVideo();
      break;
    case TypeAds::SecondNetworkInterstitial:
      if (SecondAdNetwork* secondAdNetwork = hub->Get<SecondAdNetwork>()) secondAdNetwork->ShowInterstitial();
      break;
    case TypeAds::SecondNetworkRewardVideo:
      if (SecondAdNetwork* secondAdNetwork = hub->Get<SecondAdNetwork>()) secondAdNetwork->ShowRewardVideo();
      break;
  }
}

void AdsController::ShowRewardVideo() { ShowRewardAds(rewardAds); }

// Does not consult `disableAds_`, so a player who removed adverts can still earn rewards. Any
// value other than `VideoNetwork` goes to the second network, and a network component absent from
// the hub makes the call do nothing.
void AdsController::ShowRewardAds(TypeRewardAds typeRewardAds) {
  PluginPersistent* hub = PluginPersistent::Instance();
  if (!hub) return;
  if (typeRewardAds == TypeRewardAds::VideoNetwork) {
    if (VideoAds* video = hub->Get<VideoAds>()) video->ShowRewardVideo();
  } else if (SecondAdNetwork* secondAdNetwork = hub->Get<SecondAdNetwork>()) {
    secondAdNetwork->ShowRewardVideo();
  }
}

// Asks about the network that `ShowRewardVideo` would use, because both read `rewardAds`. A
// missing hub or controller counts as not ready.
bool AdsController::CheckRewardVideoReally() {
  PluginPersistent* hub = PluginPersistent::Instance();
  AdsController* controller = hub ? hub->Get<AdsController>() : nullptr;
  return controller && CheckTypeRewardAdsLoaded(controller->rewardAds);
}

bool AdsController::CheckTypeRewardAdsLoaded(TypeRewardAds typeRewardAds) {
  PluginPersistent* hub = PluginPersistent::Instance();
  // Readiness is known for the video network only. With `rewardAds` set to `SecondNetwork` the
  // answer is false, even though `ShowRewardAds` would forward the request.
  if (!hub || typeRewardAds != TypeRewardAds::VideoNetwork) return false;
  VideoAds* video = hub->Get<VideoAds>();
  return video && video->IsReady();
}

bool AdsController::CheckEventAds(TypeAds typeAds) const {
  for (const EventAds& entry : eventAds)
    if (entry.typeAds == typeAds) return true;
  return false;
}

// The memory flag takes effect at the next `ShowAds`, and the stored 1 is what `Awake` reads in
// the next run. `NoAdsOffer::Buy` calls this inside its preference transaction, so the write
// belongs to the purchase.
void AdsController::DisableAds() {
  disableAds_ = true;
  scene().prefs().SetInt(const_RemoveAds, 1);
}

}  // namespace Kivo::NativePlugin
