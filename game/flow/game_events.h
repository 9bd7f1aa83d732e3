// The game event bus: one scene-wide publish/subscribe channel of the
// parameterless game events (GameEvent: Play, GameOver, Pause, UnPause,
// BackHome, Boom, Effect, NoneEffect). Components subscribe one of their own
// operations to an event; whoever raises it calls every subscriber. Events
// carry no data: listeners read what they need from the game manager.
//
// All operations are class-wide, on the current scene's bus: found in the
// scene (and kept in its session), or created with an error line when the
// scene has none.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/callback_list.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/flow/game_event.h"

class GameEvents : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  using Listeners = engine::CallbackList<>;

  /// The bus in use, resolved (or created) on demand.
  static GameEvents& instance();

  /// Creates the map of lists if it does not exist yet.
  void Init();

  template <class T>
  static void StartListening(GameEvent event, T* receiver, void (T::*operation)()) {
    if (Listeners* list = ListFor(event, true)) list->AddListener(receiver, operation);
  }
  template <class T>
  static void StopListening(GameEvent event, T* receiver, void (T::*operation)()) {
    GameEvents* bus = Resolved();
    if (!bus || !bus->eventDictionary) return;  // no bus: nothing to remove, nothing created
    auto it = bus->eventDictionary->find(engine::EnumName(event));
    if (it != bus->eventDictionary->end()) it->second.RemoveListener(receiver, operation);
  }
  static void TriggerEvent(GameEvent event);

  /// Event name to its listeners; lists are never removed once made.
  std::optional<std::map<std::string, Listeners, std::less<>>> eventDictionary;

 private:
  /// The list of an event on the resolved bus, made on first use when `create`.
  static Listeners* ListFor(GameEvent event, bool create);
  /// The bus the current scene has resolved so far, if any; it resolves none.
  static GameEvents* Resolved();
};
