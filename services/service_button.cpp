#include "services/service_button.h"

#include "services/plugin_persistent.h"

namespace Kivo {

const engine::TypeInfo& ServiceButton::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ServiceButton>("Kivo.ServiceButton")
                                           .Base(ButtonRegister::Type())
                                           .Operation("ShowLeaderBoard", &ServiceButton::ShowLeaderBoard)
                                           .Operation("ShowAchivement", &ServiceButton::ShowAchivement);
  return info;
}

NativePlugin::GameService* ServiceButton::Service() const {
  NativePlugin::PluginPersistent* hub = NativePlugin::PluginPersistent::Instance();
  return hub ? hub->Get_GameService() : nullptr;
}

void ServiceButton::ShowLeaderBoard() {
  // The panel (the hub's myLeaderBoard) has nothing to open until the
  // leaderboard and the backend login attach to it.
}

void ServiceButton::ShowAchivement() { ShowLeaderBoard(); }

}  // namespace Kivo
