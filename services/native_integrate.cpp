/*
 * Opens the rating and more-games links for buttons. Type() registers the two operations and four
 * link fields by name; each operation passes its own link to OpenLink as it stands at the time of
 * the call.
 */
#include "services/native_integrate.h"

#include "engine/core/reflection_json.h"
#include "services/open_link.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& NativeIntegrate::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<NativeIntegrate>("Kivo.NativePlugin.NativeIntegrate")
                                           .Base(Kivo::ButtonRegister::Type())
                                           .Operation("Rate", &NativeIntegrate::Rate)
                                           .Operation("MoreGame", &NativeIntegrate::MoreGame)
                                           .Field("linkRateAndroid", &NativeIntegrate::linkRateAndroid)
                                           .Field("linkRateIos", &NativeIntegrate::linkRateIos)
                                           .Field("linkMoreGameAndroid", &NativeIntegrate::linkMoreGameAndroid)
                                           .Field("linkMoreGameIos", &NativeIntegrate::linkMoreGameIos);
  return info;
}

// No check is made here: linkRateAndroid is empty until set, and OpenLink deals with that case.
void NativeIntegrate::Rate() { OpenLink(*this, linkRateAndroid); }

void NativeIntegrate::MoreGame() { OpenLink(*this, linkMoreGameAndroid); }

}  // namespace Kivo::NativePlugin
