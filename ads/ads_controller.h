// The ads controller on the service hub's scene object: which advert answers
// which service event, and rewarded videos on request. Only its place on the
// hub exists so far; the advert entries and networks attach with the ads work.
#pragma once

#include "engine/scene/component.h"

namespace Kivo::NativePlugin {

class AdsController : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// Shows a rewarded video of the configured network; shows nothing until
  /// the advert networks are connected.
  void ShowRewardVideo();
};

}  // namespace Kivo::NativePlugin
