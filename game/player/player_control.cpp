#include "game/player/player_control.h"

const engine::TypeInfo& PlayerControl::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<PlayerControl>("PlayerControl").Base(engine::Behaviour::Type());
  return info;
}
