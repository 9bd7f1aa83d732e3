// The service event manager: a publish/subscribe channel of the online
// services. Its events are the values of ServiceEvent and
// ServiceCallBackEvent, and nothing else: each is keyed by its name
// ("GAMEOVER", "REWARD_SUCCESS"). It is separate from the game event bus and
// shares no names or listeners with it.
// The single manager of a scene lives under the singleton host and is made
// on first use; the current scene's session keeps it. Beside the events it
// carries the achievement channel, whose raise never makes the manager.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/callback_list.h"
#include "engine/scene/component.h"
#include "services/service_event.h"

namespace Kivo::NativePlugin {

/// Listeners that take one integer (the achievement channel).
class IntEvent : public engine::CallbackList<int32_t> {};

class ServiceEvents : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  using Listeners = engine::CallbackList<>;

  /// The current scene's manager, made under the singleton host when there
  /// is none; null only when the host itself cannot be made.
  static ServiceEvents* Instance();

  /// Whether E is one of the enumerations of service events.
  template <class E>
  static constexpr bool kIsServiceEvent = std::is_same_v<E, ServiceEvent> || std::is_same_v<E, ServiceCallBackEvent>;

  template <class E, class T, class = std::enable_if_t<kIsServiceEvent<E>>>
  static void StartListening(E eventName, T* receiver, void (T::*operation)()) {
    if (ServiceEvents* manager = Instance())
      manager->eventDictionary[std::string(engine::EnumName(eventName))].AddListener(receiver, operation);
  }
  template <class E, class T, class = std::enable_if_t<kIsServiceEvent<E>>>
  static void StopListening(E eventName, T* receiver, void (T::*operation)()) {
    ServiceEvents* manager = Instance();
    if (!manager) return;
    auto it = manager->eventDictionary.find(engine::EnumName(eventName));
    if (it != manager->eventDictionary.end()) it->second.RemoveListener(receiver, operation);
  }
  template <class E, class = std::enable_if_t<kIsServiceEvent<E>>>
  static void TriggerEvent(E eventName) {
    TriggerByKey(engine::EnumName(eventName));
  }
  static void TriggerEventService(ServiceEvent eventName);

  /// The subscription point for whatever grants the reward of a rewarded
  /// video watched to the end ("REWARD_SUCCESS").
  template <class T>
  static void StartListenerRewardComplete(T* receiver, void (T::*operation)()) {
    StartListening(ServiceCallBackEvent::REWARD_SUCCESS, receiver, operation);
  }
  template <class T>
  static void StopListenerRewardComplete(T* receiver, void (T::*operation)()) {
    StopListening(ServiceCallBackEvent::REWARD_SUCCESS, receiver, operation);
  }

  template <class T>
  static void AchievementStartListening(T* receiver, void (T::*operation)(int32_t)) {
    if (ServiceEvents* manager = Instance()) manager->achievementEvent.AddListener(receiver, operation);
  }
  template <class T>
  static void AchievementStopListening(T* receiver, void (T::*operation)(int32_t)) {
    if (ServiceEvents* manager = Instance()) manager->achievementEvent.RemoveListener(receiver, operation);
  }
  /// Calls the achievement listeners with `i`; with no manager in existence
  /// it does nothing (it never makes one).
  static void AchievementCallback(int32_t i);

  /// Event key to its listeners; lists are never removed once made.
  std::map<std::string, Listeners, std::less<>> eventDictionary;
  IntEvent achievementEvent;

 private:
  static void TriggerByKey(std::string_view key);
};

}  // namespace Kivo::NativePlugin
