/*
 * Registers the component's reflected type under its qualified name, with `engine::Behaviour` as
 * the base.
 */
#include "ads/google_ads.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& GoogleAds::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<GoogleAds>("Kivo.NativePlugin.GoogleAds").Base(engine::Behaviour::Type());
  return info;
}

}  // namespace Kivo::NativePlugin
