// The service hub: the one scene object that survives scene loads and
// carries the online services' components, handed out from here so that no
// button or game component holds a reference to a service. Each slot holds
// the component of its type found on the hub's own object when the hub is
// created, or stays empty; callers of a slot whose service is not (yet) on
// the hub get nothing and do nothing.
#pragma once

#include "ads/ads_controller.h"
#include "ads/second_ad_network.h"
#include "ads/banner_ad_network.h"
#include "ads/video_ads.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "services/social_login.h"
#include "services/game_service.h"
#include "services/my_leader_board.h"
#include "services/native_integrate.h"

namespace Kivo::NativePlugin {

class PluginPersistent : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// The hub in use; null before a hub exists. It never makes one.
  static PluginPersistent* Instance();

  engine::Ref<AdsController> adsController;
  engine::Ref<BannerAdNetwork> bannerAdNetwork;
  engine::Ref<VideoAds> videoAds;
  engine::Ref<SecondAdNetwork> secondAdNetwork;
  engine::Ref<SocialLogin> socialLogin;
  engine::Ref<GameService> gameService;
  engine::Ref<NativeIntegrate> nativeIntegrate;
  engine::Ref<MyLeaderBoard> myLeaderBoard;

  AdsController* Get_AdsController() const { return adsController.Get(); }
  BannerAdNetwork* Get_BannerAdNetwork() const { return bannerAdNetwork.Get(); }
  VideoAds* Get_VideoAds() const { return videoAds.Get(); }
  SecondAdNetwork* Get_SecondAdNetwork() const { return secondAdNetwork.Get(); }
  SocialLogin* Get_SocialLogin() const { return socialLogin.Get(); }
  GameService* Get_GameService() const { return gameService.Get(); }
  NativeIntegrate* Get_NativeIntegrate() const { return nativeIntegrate.Get(); }
  MyLeaderBoard* Get_MyLeaderboard() const { return myLeaderBoard.Get(); }

 protected:
  void Awake() override;

 private:
  static inline thread_local engine::Ref<PluginPersistent> instance;
};

}  // namespace Kivo::NativePlugin
