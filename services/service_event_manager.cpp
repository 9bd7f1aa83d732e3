/*
 * Finds or makes the manager and passes named events to the listeners stored under that name; an
 * event without an entry is dropped and creates none.
 */
#include "services/service_event_manager.h"

#include "support/singleton_manager.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& EventManager::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<EventManager>("Kivo.NativePlugin.EventManager").Base(engine::Behaviour::Type());
  return info;
}

EventManager* EventManager::Instancce() {
  // The reference is thread_local, so a manager made on one thread is not seen through it on
  // another.
  if (!instance) instance = SingletonManager::AddComponent<EventManager>();
  return instance.Get();
}

void EventManager::TriggerEvent(std::string_view eventName) {
  EventManager* manager = Instancce();
  if (!manager) return;
  // The map's transparent comparison lets the view be looked up without building a string.
  auto it = manager->eventDictionary.find(eventName);
  if (it != manager->eventDictionary.end()) it->second.Invoke();
}

void EventManager::TriggerEventService(ServiceEvent eventName) { TriggerEvent(engine::EnumName(eventName)); }

void EventManager::AchivementCallback(int32_t i) {
  if (EventManager* manager = instance.Get()) manager->achievementEvent.Invoke(i);
}

}  // namespace Kivo::NativePlugin
