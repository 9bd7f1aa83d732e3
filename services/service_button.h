// The leaderboard button: "ShowLeaderBoard" and "ShowAchievements", reached by
// name through `ButtonCall`, open the online leaderboard panel of the hub.
// Before the backend has accepted this device the button first logs the
// player in (or authenticates the device under the profile's name) and
// waits, with the panel showing that it is connecting, until the login is
// done; closing the panel, or pressing again, ends that wait. Once there is
// a profile the backend has kLoginWaitSeconds (of the game's unscaled time,
// so headless runs end the wait in the same frame on any machine) to accept
// it: a refusal, or no answer by then, leaves the panel saying that the
// leaderboard cannot be reached. The panel's retry button is one of these
// buttons too.
#pragma once

#include "services/button_register.h"

namespace Kivo::NativePlugin {
class GameService;
}

namespace Kivo {

class ServiceButton : public ButtonRegister {
  ENGINE_REFLECTED
 public:
  static constexpr double kLoginWaitSeconds = 10;

  /// The hub's game service.
  NativePlugin::GameService* Service() const;

  void ShowLeaderBoard();
  /// Exactly ShowLeaderBoard.
  void ShowAchievements();

 private:
  engine::Routine LoginThenLoad();
};

}  // namespace Kivo
