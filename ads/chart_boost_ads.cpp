/*
 * Supplies the type description of a component that registers no operations or fields of its own.
 */
#include "ads/chart_boost_ads.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& ChartBoostAds::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<ChartBoostAds>("Kivo.NativePlugin.ChartBoostAds").Base(engine::Behaviour::Type());
  return info;
}

}  // namespace Kivo::NativePlugin
