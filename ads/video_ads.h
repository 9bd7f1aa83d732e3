// The video advert network's wrapper on the service hub's scene object:
// videos of the default placement, rewarded videos of "rewardedVideo" and
// the show-result handling that raises REWARD_SUCCESS on a view watched to
// the end. Every show asks the network whether its placement is ready.
#pragma once

#include "ads/sdk/video_advert_sdk.h"
#include "engine/scene/component.h"

namespace Kivo::NativePlugin {

/// The show results of the video network's adverts: a failure is logged,
/// a skip is logged and gives nothing, a view to the end raises REWARD_SUCCESS.
void HandleAdvertShowResult(ShowResult result);

class VideoAds : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  static constexpr const char* kRewardedPlacement = VideoAdvertSdk::kRewardedPlacement;

  /// The video advert network; set by the scene.
  VideoAdvertSdk* sdk = nullptr;

  void ShowAd();
  void ShowRewardVideo();
  bool IsReady() const;
  void HandleShowResult(ShowResult result) { HandleAdvertShowResult(result); }
};

}  // namespace Kivo::NativePlugin
