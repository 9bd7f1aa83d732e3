#include "services/facebook_integrate.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& FacebookIntegrate::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<FacebookIntegrate>("Kivo.NativePlugin.FacebookIntegrate")
                                           .Base(engine::Behaviour::Type());
  return info;
}

}  // namespace Kivo::NativePlugin
