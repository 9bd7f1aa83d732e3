// The banner and interstitial network's wrapper on the service hub's scene
// object; it calls no SDK.
#pragma once

#include "engine/scene/component.h"

namespace Kivo::NativePlugin {

class GoogleAds : public engine::Behaviour {
  ENGINE_REFLECTED
};

}  // namespace Kivo::NativePlugin
