// The advert kinds and the ads controller's entries: which advert answers
// which service event. An entry listens to its event from `Initial()` on and
// asks the controller to show its advert each time the event is raised.
#pragma once

#include <cstdint>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "services/service_event.h"

namespace Kivo::NativePlugin {

enum class TypeAds : int32_t {
  BannerNetworkInterstitial = 0,
  BannerNetworkShowBanner = 1,
  BannerNetworkHideBanner = 2,
  NetworkVideo = 3,
  RewardVideoNetwork = 4,
  SecondNetworkInterstitial = 5,
  SecondNetworkRewardVideo = 6,
};

/// The network that serves rewarded videos.
enum class TypeRewardAds : int32_t { VideoNetwork = 0, SecondNetwork = 1 };

/// One entry of the controller's list. An object, so that the event
/// manager skips it once the controller that owns it is gone.
class EventAds : public engine::Object {
 public:
  EventAds(ServiceEvent event, TypeAds type, float chance = 1) : eventAds(event), typeAds(type), probability(chance) {}

  ServiceEvent eventAds;
  TypeAds typeAds;
  /// Carried in the entry; every occurrence of the event shows the advert.
  float probability;

  void Initial();
  void ShowAds();
};

}  // namespace Kivo::NativePlugin

template <>
struct engine::EnumTable<Kivo::NativePlugin::TypeAds> {
  using E = Kivo::NativePlugin::TypeAds;
  static constexpr std::pair<E, const char*> entries[] = {{E::BannerNetworkInterstitial, "BannerNetworkInterstitial"},
                                                          {E::BannerNetworkShowBanner, "BannerNetworkShowBanner"},
                                                          {E::BannerNetworkHideBanner, "BannerNetworkHideBanner"},
                                                          {E::NetworkVideo, "NetworkVideo"},
                                                          {E::RewardVideoNetwork, "RewardVideoNetwork"},
                                                          {E::SecondNetworkInterstitial, "SecondNetworkInterstitial"},
                                                          {E::SecondNetworkRewardVideo, "SecondNetworkRewardVideo"}};
};
