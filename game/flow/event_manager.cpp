/*
 * Resolves the shared bus and routes named events to their listener lists. The bus is cached in a
 * per-thread reference and initialised when it is resolved, so ListFor uses the map without a
 * check. Subscribing makes a missing list; triggering an unknown name does nothing.
 */
#include "game/flow/event_manager.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"

const engine::TypeInfo& EventManager::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<EventManager>("EventManager").Base(engine::Behaviour::Type()).Operation("Init", &EventManager::Init);
  return info;
}

EventManager& EventManager::instance() {
  if (EventManager* bus = eventManager.Get()) return *bus;
  engine::Scene& scene = engine::Scene::Current();
  eventManager = scene.FindObjectOfType<EventManager>();
  if (!eventManager) {
    engine::Log::Error("One active EventManager component is needed on a scene object in the scene; making one");
    eventManager = &scene.CreateObject("EventManager").AddComponent<EventManager>();
  }
  eventManager->Init();
  return *eventManager;
}

void EventManager::Init() {
  // Emplacing again would discard the existing subscriptions.
  if (!eventDictionary) eventDictionary.emplace();
}

EventManager::Listeners* EventManager::ListFor(std::string_view eventName, bool create) {
  EventManager& bus = instance();
  auto it = bus.eventDictionary->find(eventName);
  if (it != bus.eventDictionary->end()) return &it->second;
  if (!create) return nullptr;
  // Map nodes do not move, so a returned pointer stays valid as other names are added.
  return &instance().eventDictionary->emplace(std::string(eventName), Listeners()).first->second;
}

void EventManager::TriggerEvent(std::string_view eventName) {
  if (Listeners* list = ListFor(eventName, false)) list->Invoke();
}
