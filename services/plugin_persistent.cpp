#include "services/plugin_persistent.h"

#include "engine/scene/scene.h"

namespace Kivo::NativePlugin {

engine::Ref<PluginPersistent> PluginPersistent::instance;

const engine::TypeInfo& PluginPersistent::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<PluginPersistent>("Kivo.NativePlugin.PluginPersistent").Base(engine::Behaviour::Type());
  return info;
}

PluginPersistent* PluginPersistent::Instance() { return instance.Get(); }

void PluginPersistent::Awake() {
  if (instance && instance.Get() != this) {
    // A second hub (its scene loaded again) gives way to the one in use.
    scene().Destroy(gameObject());
    return;
  }
  instance = this;
  facebookIng = gameObject().GetComponent<FacebookIntegrate>();
  gameService = gameObject().GetComponent<GameService>();
  scene().DontDestroyOnLoad(gameObject());
}

}  // namespace Kivo::NativePlugin
