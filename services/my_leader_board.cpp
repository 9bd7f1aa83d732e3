#include "services/my_leader_board.h"

const engine::TypeInfo& MyLeaderBoard::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<MyLeaderBoard>("MyLeaderBoard").Base(engine::Behaviour::Type());
  return info;
}
