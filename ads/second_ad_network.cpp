/*
 * Describes the component to the engine under its reflected name, with no operations or fields
 * listed.
 */
#include "ads/second_ad_network.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& SecondAdNetwork::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<SecondAdNetwork>("Kivo.NativePlugin.SecondAdNetwork").Base(engine::Behaviour::Type());
  return info;
}

}  // namespace Kivo::NativePlugin
