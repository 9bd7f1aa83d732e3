// The video advert network's wrapper on the service hub's scene object.
// Only its place on the hub exists so far; the network attaches with the ads
// work.
#pragma once

#include "engine/scene/component.h"

namespace Kivo::NativePlugin {

class VideoAds : public engine::Behaviour {
  ENGINE_REFLECTED
};

}  // namespace Kivo::NativePlugin
