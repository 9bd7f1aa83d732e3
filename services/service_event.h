// The service events: what the game flow and the advert wrappers raise on
// the service event manager, keyed there by the value's name.
#pragma once

#include <cstdint>

#include "engine/core/enum_names.h"

namespace Kivo::NativePlugin {

enum class ServiceEvent : int32_t { GAMEOVER = 0, WINGAME = 1, HOME = 2, PLAYER_DEAD = 3 };
enum class ServiceCallBackEvent : int32_t { REWARD_SUCCESS = 0 };

}  // namespace Kivo::NativePlugin

template <>
struct engine::EnumTable<Kivo::NativePlugin::ServiceEvent> {
  using E = Kivo::NativePlugin::ServiceEvent;
  static constexpr std::pair<E, const char*> entries[] = {
      {E::GAMEOVER, "GAMEOVER"}, {E::WINGAME, "WINGAME"}, {E::HOME, "HOME"}, {E::PLAYER_DEAD, "PLAYER_DEAD"}};
};

template <>
struct engine::EnumTable<Kivo::NativePlugin::ServiceCallBackEvent> {
  using E = Kivo::NativePlugin::ServiceCallBackEvent;
  static constexpr std::pair<E, const char*> entries[] = {{E::REWARD_SUCCESS, "REWARD_SUCCESS"}};
};
