// The leaderboard button: "ShowLeaderBoard" and "ShowAchievements", reached by
// name through `ButtonCall`, open the online leaderboard panel of the hub.
// Before the backend has accepted this device the button first logs the
// player in (or authenticates the device under the profile's name) and
// waits, with the panel showing that it is connecting, until the login is
// done; closing the panel, or pressing again, ends that wait.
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
  void ShowAchievements();

 private:
  engine::Routine LoginThenLoad();
};

}  // namespace Kivo
