#include "ads/ads_controller.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& AdsController::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<AdsController>("Kivo.NativePlugin.AdsController").Base(engine::Behaviour::Type());
  return info;
}

void AdsController::ShowRewardVideo() {}

}  // namespace Kivo::NativePlugin
