// The service event manager: a publish/subscribe channel of the online
// services, keyed by text. A service enumeration value is keyed by its name,
// so `ServiceEvent::GAMEOVER` and the text "GAMEOVER" are one event. It is
// separate from the game event bus and shares no names or listeners with it.
// The single manager lives under the singleton host and is made on first use.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/callback_list.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "services/service_event.h"

namespace Kivo::NativePlugin {

class EventManager : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  using Listeners = engine::CallbackList<>;

  /// The manager in use, made under the singleton host when there is none;
  /// null only when the host itself cannot be made.
  static EventManager* Instancce();

  template <class T>
  static void StartListening(std::string_view eventName, T* receiver, void (T::*operation)()) {
    if (EventManager* manager = Instancce()) manager->eventDictionary[std::string(eventName)].AddListener(receiver, operation);
  }
  template <class T>
  static void StopListening(std::string_view eventName, T* receiver, void (T::*operation)()) {
    EventManager* manager = Instancce();
    if (!manager) return;
    auto it = manager->eventDictionary.find(eventName);
    if (it != manager->eventDictionary.end()) it->second.RemoveListener(receiver, operation);
  }
  static void TriggerEvent(std::string_view eventName);
  static void TriggerEventService(ServiceEvent eventName);

  /// Event key to its listeners; lists are never removed once made.
  std::map<std::string, Listeners, std::less<>> eventDictionary;

 private:
  static engine::Ref<EventManager> instance;
};

}  // namespace Kivo::NativePlugin
