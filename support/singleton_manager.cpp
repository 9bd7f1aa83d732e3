/*
 * Finds or makes the host for the current scene's session and keeps it in the session's
 * SupportInstances slot, which Instance and CreateInstance share. Type builds its reflection entry
 * on the first call and reuses it afterwards.
 */
#include "support/singleton_manager.h"

#include "engine/core/log.h"
#include "support/support_instances.h"

const engine::TypeInfo& SingletonManager::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<SingletonManager>("SingletonManager").Base(engine::Behaviour::Type());
  return info;
}

void SingletonManager::CreateInstance() {
  engine::Scene& scene = engine::Scene::Current();
  engine::Ref<SingletonManager>& instance = scene.session().Get<SupportInstances>().singletonHost;
  // An object that already bears the name stops creation and leaves the slot empty, so Instance
  // then returns null.
  if (instance || scene.Find(kObjectName)) return;
  engine::SceneObject& object = scene.CreateObject(kObjectName);
  instance = &object.AddComponent<SingletonManager>();
  scene.DontDestroyOnLoad(object);
}

SingletonManager* SingletonManager::Instance() {
  const engine::Ref<SingletonManager>& instance =
      engine::Scene::Current().session().Get<SupportInstances>().singletonHost;
  // `instance` refers to the slot CreateInstance fills, so the new host is seen without a second
  // lookup.
  if (!instance) CreateInstance();
  return instance.Get();
}

void SingletonManager::ReportNoHost(const std::string& typeName) {
  engine::Log::Error(std::string("SingletonManager cannot host ") + typeName +
                     ": the scene has an object named \"" + kObjectName + "\" of its own");
}
