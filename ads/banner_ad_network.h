// The banner and interstitial network's wrapper on the service hub's scene
// object. It calls no banner SDK: its interstitial (`FullBanner`) plays as a
// video of the video advert network's placement "video", and the banner
// (`NormalBanner`) does nothing.
#pragma once

#include "ads/sdk/video_advert_sdk.h"
#include "engine/scene/component.h"

namespace Kivo::NativePlugin {

struct FullBanner {
  static constexpr const char* kPlacement = "video";

  /// The video advert network; set by the scene.
  VideoAdvertSdk* sdk = nullptr;

  void Init() {}
  void RequestInterstitial() {}
  void ShowFullBanner();
  void HandleShowResult(ShowResult result);
};

struct NormalBanner {
  void Init() {}
  void ShowBanner() {}
  void HideBanner() {}
  void RequestBanner() {}
  void HandleAdLoaded(const void* /*sender*/, const void* /*args*/) {}
};

class BannerAdNetwork : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  NormalBanner banner;
  FullBanner fullBanner;
};

}  // namespace Kivo::NativePlugin
