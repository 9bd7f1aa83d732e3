// The online services' instances that their classes hand out class-wide, as
// found (or made) in a scene: the backend login, the service hub and the
// service event manager. Kept in the scene's session, so each scene resolves
// its own.
#pragma once

#include "engine/core/ref.h"

class BackendLogin;
namespace Kivo::NativePlugin {
class PluginPersistent;
class ServiceEvents;
}  // namespace Kivo::NativePlugin

struct ServiceInstances {
  engine::Ref<BackendLogin> backendLogin;
  engine::Ref<Kivo::NativePlugin::PluginPersistent> hub;
  engine::Ref<Kivo::NativePlugin::ServiceEvents> serviceEvents;
};
