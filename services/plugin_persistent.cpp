/*
 * Makes one hub object reachable for a whole session. Awake records it in the session's
 * ServiceInstances, fills the slots from the components on its own object and keeps that object
 * across scene loads; Instance reads the record back.
 */
#include "services/plugin_persistent.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "services/service_instances.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& PluginPersistent::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<PluginPersistent>("Kivo.NativePlugin.PluginPersistent").Base(engine::Behaviour::Type());
  return info;
}

PluginPersistent* PluginPersistent::Instance() {
  const engine::Scene* scene = engine::Scene::CurrentOrNull();
  return scene ? scene->session().Get<ServiceInstances>().hub.Get() : nullptr;
}

void PluginPersistent::Awake() {
  engine::Ref<PluginPersistent>& instance = scene().session().Get<ServiceInstances>().hub;
  // A duplicate leaves before the record is written, so the hub in use stays registered and the
  // slots of the extra one are not filled.
  if (instance && instance.Get() != this) {
    // A second hub (its scene loaded again) gives way to the one in use.
    scene().Destroy(gameObject());
    return;
  }
  instance = this;
  engine::SceneObject& object = gameObject();
  socialLogin = object.GetComponent<SocialLogin>();
  gameService = object.GetComponent<GameService>();
  nativeIntegrate = object.GetComponent<NativeIntegrate>();
  myLeaderBoard = object.GetComponent<MyLeaderBoard>();
  scene().DontDestroyOnLoad(gameObject());
}

}  // namespace Kivo::NativePlugin
