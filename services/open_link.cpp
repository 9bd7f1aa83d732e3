/*
 * Finds the application through the calling component's scene and passes it the link unchanged.
 */
#include "services/open_link.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"

namespace Kivo::NativePlugin {

void OpenLink(const engine::Component& from, std::string_view url) {
  if (engine::Application* app = from.scene().Service<engine::Application>()) {
    app->OpenURL(url);
    return;
  }
  // Only the first 200 characters are logged; shorter links appear whole.
  engine::Log::Error("Link not opened (no application in this scene): " + std::string(url.substr(0, 200)));
}

}  // namespace Kivo::NativePlugin
