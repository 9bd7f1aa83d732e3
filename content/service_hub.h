// The service hub's scene object as the editor would have made it: the
// online services' components, their settings from the services' settings
// file, and the hub that hands them out.
#pragma once

#include "services/services_settings.h"

namespace engine {
class Scene;
}

namespace Kivo::NativePlugin {
class LocalProfileProvider;
class NativeIntegrate;
class PluginPersistent;
}  // namespace Kivo::NativePlugin
class MyLeaderBoard;

namespace content {

struct ServiceHub {
  Kivo::NativePlugin::PluginPersistent* hub = nullptr;
  Kivo::NativePlugin::NativeIntegrate* nativeIntegrate = nullptr;
  Kivo::NativePlugin::LocalProfileProvider* profiles = nullptr;
  MyLeaderBoard* leaderBoard = nullptr;
};

ServiceHub BuildServiceHub(engine::Scene& scene, const Kivo::NativePlugin::ServicesSettings& settings);

}  // namespace content
