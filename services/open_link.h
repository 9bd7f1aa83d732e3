// Opening a link from a service component through the engine's application,
// which checks it (http and https only) and hands it to the platform, or
// records it in headless runs.
#pragma once

#include <string_view>

namespace engine {
class Component;
}

namespace Kivo::NativePlugin {

/// Opens `url` for `from`'s scene; a scene without the application (a test
/// scene) opens nothing and says so in the log.
void OpenLink(const engine::Component& from, std::string_view url);

}  // namespace Kivo::NativePlugin
