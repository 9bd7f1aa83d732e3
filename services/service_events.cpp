/*
 * Finds the manager through the ServiceInstances slot in the current scene's session and passes
 * raised events to its listener lists. Keyed events go through Instance, which may make the
 * manager, while the achievement call only reads the slot.
 */
#include "services/service_events.h"

#include "engine/scene/scene.h"
#include "services/service_instances.h"
#include "support/singleton_manager.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& ServiceEvents::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<ServiceEvents>("Kivo.NativePlugin.ServiceEvents").Base(engine::Behaviour::Type());
  return info;
}

ServiceEvents* ServiceEvents::Instance() {
  // A reference into the session: the assignment below stores the new manager for later calls.
  engine::Ref<ServiceEvents>& instance = engine::Scene::Current().session().Get<ServiceInstances>().serviceEvents;
  if (!instance) instance = SingletonManager::AddComponent<ServiceEvents>();
  return instance.Get();
}

void ServiceEvents::TriggerByKey(std::string_view key) {
  ServiceEvents* manager = Instance();
  if (!manager) return;
  // find, unlike operator[], adds no empty list for an event that has no listeners.
  auto it = manager->eventDictionary.find(key);
  if (it != manager->eventDictionary.end()) it->second.Invoke();
}

void ServiceEvents::TriggerEventService(ServiceEvent eventName) { TriggerEvent(eventName); }

void ServiceEvents::AchievementCallback(int32_t i) {
  const engine::Scene* scene = engine::Scene::CurrentOrNull();
  if (ServiceEvents* manager = scene ? scene->session().Get<ServiceInstances>().serviceEvents.Get() : nullptr)
    manager->achievementEvent.Invoke(i);
}

}  // namespace Kivo::NativePlugin
