/*
 * Opens the store page held in linkStore from a button. Type() registers both operations and the
 * link field by name, and MoreGame runs through Rate, so the two behave alike.
 */
#include "services/native_button.h"

#include "engine/core/log.h"
#include "engine/core/reflection_json.h"
#include "services/open_link.h"
#include "services/plugin_persistent.h"

namespace Kivo {

const engine::TypeInfo& NativeButton::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<NativeButton>("Kivo.NativeButton")
                                           .Base(ButtonRegister::Type())
                                           .Operation("Rate", &NativeButton::Rate)
                                           .Operation("MoreGame", &NativeButton::MoreGame)
                                           .Field("linkStore", &NativeButton::linkStore);
  return info;
}

// Looked up through the hub on each call, and null while there is no hub.
NativePlugin::NativeIntegrate* NativeButton::NativeIngr() const {
  NativePlugin::PluginPersistent* hub = NativePlugin::PluginPersistent::Instance();
  return hub ? hub->Get_NativeIntegrate() : nullptr;
}

void NativeButton::Rate() {
  engine::Log::Info("RATE!!");
  NativePlugin::OpenLink(*this, linkStore);
}

// Any change to Rate, including its log line, applies here as well.
void NativeButton::MoreGame() { Rate(); }

}  // namespace Kivo
