// The game events: the parameterless events of the game event bus. Raising
// and listening take one of these values, so a misspelled event does not
// build; on the bus an event goes by the name in the table below.
#pragma once

#include <utility>

#include "engine/core/enum_names.h"

enum class GameEvent { Play, GameOver, Pause, UnPause, BackHome, Boom, Effect, NoneEffect };

template <>
struct engine::EnumTable<GameEvent> {
  using E = GameEvent;
  static constexpr std::pair<E, const char*> entries[] = {
      {E::Play, "Play"},         {E::GameOver, "GameOver"}, {E::Pause, "Pause"},   {E::UnPause, "UnPause"},
      {E::BackHome, "BackHome"}, {E::Boom, "Boom"},         {E::Effect, "Effect"}, {E::NoneEffect, "NoneEffect"}};
};
