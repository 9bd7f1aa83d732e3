/*
 * Finds or creates the scene's bus and keeps one listener list per event name. Subscribing and
 * raising go through instance(), which stores the bus in the session; Resolved only looks there,
 * so unsubscribing creates nothing.
 */
#include "game/flow/game_events.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/flow/game_instances.h"

const engine::TypeInfo& GameEvents::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<GameEvents>("GameEvents").Base(engine::Behaviour::Type()).Operation("Init", &GameEvents::Init);
  return info;
}

GameEvents& GameEvents::instance() {
  engine::Scene& scene = engine::Scene::Current();
  engine::Ref<GameEvents>& eventManager = scene.session().Get<GameInstances>().events;
  if (GameEvents* bus = eventManager.Get()) return *bus;
  eventManager = scene.FindObjectOfType<GameEvents>();
  if (!eventManager) {
    engine::Log::Error("One active GameEvents component is needed on a scene object in the scene; making one");
    eventManager = &scene.CreateObject("GameEvents").AddComponent<GameEvents>();
  }
  // ListFor dereferences the map without a test, so it must exist before the bus is handed out.
  eventManager->Init();
  return *eventManager;
}

GameEvents* GameEvents::Resolved() {
  const engine::Scene* scene = engine::Scene::CurrentOrNull();
  return scene ? scene->session().Get<GameInstances>().events.Get() : nullptr;
}

void GameEvents::Init() {
  // A repeated call must keep the existing map, or all subscriptions would be lost.
  if (!eventDictionary) eventDictionary.emplace();
}

GameEvents::Listeners* GameEvents::ListFor(GameEvent event, bool create) {
  const std::string_view eventName = engine::EnumName(event);
  GameEvents& bus = instance();
  auto it = bus.eventDictionary->find(eventName);
  // A std::map leaves its nodes in place, so this pointer survives listeners adding lists for
  // other events during Invoke, as FixPauseGame::Pause does.
  if (it != bus.eventDictionary->end()) return &it->second;
  if (!create) return nullptr;
  return &instance().eventDictionary->emplace(std::string(eventName), Listeners()).first->second;
}

void GameEvents::TriggerEvent(GameEvent event) {
  if (Listeners* list = ListFor(event, false)) list->Invoke();
}
