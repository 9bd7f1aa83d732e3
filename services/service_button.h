// The leaderboard button: "ShowLeaderBoard" and "ShowAchivement", reached by
// name through `ButtonCall`, open the online leaderboard panel of the hub.
// The panel and the backend login come with the leaderboard; until the hub
// carries a panel that can open, both do nothing.
#pragma once

#include "services/button_register.h"

namespace Kivo::NativePlugin {
class GameService;
}

namespace Kivo {

class ServiceButton : public ButtonRegister {
  ENGINE_REFLECTED
 public:
  /// The hub's game service.
  NativePlugin::GameService* Service() const;

  void ShowLeaderBoard();
  /// Exactly ShowLeaderBoard.
  void ShowAchivement();
};

}  // namespace Kivo
