// The ads controller on the service hub's scene object: which advert answers
// which service event (its `eventAds` entries), and rewarded videos on
// request. In this game the video network carries every advert that shows:
// the banner network's interstitial plays as a video of the video network,
// and the banner operations and the second network do nothing. A stored
// ad-removal flag ("Disable Ads" = 1) stops every event-driven advert;
// rewarded videos, asked for by the player, ignore it. Every show asks the
// network afresh whether its placement is ready.
#pragma once

#include <list>
#include <string>

#include "ads/event_ads.h"
#include "engine/scene/component.h"

namespace Kivo::NativePlugin {

class VideoAdvertSdk;

class AdsController : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  static constexpr const char* const_RemoveAds = "Disable Ads";

  /// The advert entries, in the order they subscribe.
  std::list<EventAds> eventAds;
  TypeRewardAds rewardAds = TypeRewardAds::VideoNetwork;
  /// The video advert network, initialised at creation when supported.
  VideoAdvertSdk* sdk = nullptr;
  /// The game's id on the video advert network (a setting).
  std::string gameId;

  static void ShowAds(TypeAds typeAds);
  void ShowRewardVideo();
  static void ShowRewardAds(TypeRewardAds typeRewardAds);
  static bool CheckRewardVideoReally();
  static bool CheckTypeRewardAdsLoaded(TypeRewardAds typeRewardAds);
  bool CheckEventAds(TypeAds typeAds) const;
  /// Sets the ad-removal flag and stores it; it is never cleared.
  void DisableAds();

  bool disableAds() const { return disableAds_; }

 protected:
  void Awake() override;

 private:
  bool disableAds_ = false;
};

}  // namespace Kivo::NativePlugin
