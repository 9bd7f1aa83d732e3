// The second advert network's wrapper on the service hub's scene object; it
// calls no SDK, so its operations do nothing and it never has a video ready.
#pragma once

#include "engine/scene/component.h"

namespace Kivo::NativePlugin {

class SecondAdNetwork : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  void LoadInterstitial() {}
  void ShowInterstitial() {}
  void LoadRewardVideo() {}
  void ShowRewardVideo() {}
  bool IsReady() const { return false; }
};

}  // namespace Kivo::NativePlugin
