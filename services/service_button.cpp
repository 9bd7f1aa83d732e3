/*
 * Opens the leaderboard at once when the session's LoginState is authenticated; otherwise a
 * coroutine starts a login and waits for its outcome. The coroutine and the backend's answer meet
 * only in LoginState: the answer sets authenticated or raises failedLogins, and the wait condition
 * reads both. The number from ShowConnecting ties the wait to one showing of the panel, so an
 * outdated routine ends without touching it.
 */
#include "services/service_button.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "services/social_login.h"
#include "services/login_state.h"
#include "services/my_leader_board.h"
#include "services/online_profile.h"
#include "services/plugin_persistent.h"
#include "services/sdk/backend_sdk.h"

namespace Kivo {

using NativePlugin::SocialLogin;
using NativePlugin::PluginPersistent;

const engine::TypeInfo& ServiceButton::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ServiceButton>("Kivo.ServiceButton")
                                           .Base(ButtonRegister::Type())
                                           .Operation("ShowLeaderBoard", &ServiceButton::ShowLeaderBoard)
                                           .Operation("ShowAchievements", &ServiceButton::ShowAchievements);
  return info;
}

NativePlugin::GameService* ServiceButton::Service() const {
  PluginPersistent* hub = PluginPersistent::Instance();
  return hub ? hub->Get_GameService() : nullptr;
}

void ServiceButton::ShowLeaderBoard() {
  PluginPersistent* hub = PluginPersistent::Instance();
  MyLeaderBoard* board = hub ? hub->Get_MyLeaderboard() : nullptr;
  if (!board) return;
  if (scene().session().Get<LoginState>().authenticated) {
    board->loadLeaderBoard();
    return;
  }
  StartRoutine(LoginThenLoad());
}

engine::Routine ServiceButton::LoginThenLoad() {
  // Held as a Ref because the board may be destroyed while the routine is suspended; it is tested
  // again before each use after that.
  engine::Ref<MyLeaderBoard> board = PluginPersistent::Instance()->Get_MyLeaderboard();
  const int session = board->ShowConnecting();
  const LoginState& login = scene().session().Get<LoginState>();
  // Read before any login starts, so that only a new failure ends the wait: with 2 noted here, a
  // count of 3 means this attempt was refused.
  const int failuresBefore = login.failedLogins;
  if (login.profileName.empty()) {
    // The backend login follows the profile (BackendLogin's routine).
    if (SocialLogin* social = PluginPersistent::Instance()->Get_SocialLogin()) social->Login();
  } else if (sdk::BackendSdk* backend = scene().Service<sdk::BackendSdk>()) {
    const std::string profileId = OnlineProfileOf(scene().prefs(), login.profileId).profileId;
    // Captures nothing and looks the state up when the answer arrives, so it does not depend on
    // this button or routine still being there.
    backend->AuthenticateDevice(profileId, login.profileName, [](const sdk::AuthenticationResponse& r) {
      LoginState& current = engine::Scene::Current().session().Get<LoginState>();
      if (r.hasErrors) {
        engine::Log::Error("Error Authenticating Device...");
        ++current.failedLogins;
        return;
      }
      engine::Log::Info("Device Authenticated...");
      current.authenticated = true;
    });
  }
  // The player takes what time they need in the login dialog (a cancelled
  // login keeps waiting until the panel closes); the backend's time counts
  // from the profile on.
  // The test captures references to the routine's own locals, not copies:
  // with GCC 12 a Ref copied into the awaited lambda was released twice.
  const engine::Time& time = scene().time();
  // Empty until a check first finds a profile name. If the name appears at 100 s, the deadline is
  // 110 s, however long the dialog was open.
  std::optional<double> deadline;
  bool gaveUp = false;
  co_await engine::Until([&board, &login, &time, &deadline, &gaveUp, session, failuresBefore] {
    // Tested before the deadline, so a login accepted in the same check as the timeout still
    // counts as success.
    if (login.authenticated || !board || !board->IsCurrent(session)) return true;
    if (login.profileName.empty()) return false;
    if (!deadline) deadline = time.unscaledTime() + kLoginWaitSeconds;
    gaveUp = login.failedLogins != failuresBefore || time.unscaledTime() >= *deadline;
    return gaveUp;
  });
  // The wait also ends when the panel has gone or moved on to another session; there is then
  // nothing to show.
  if (!board || !board->IsCurrent(session)) co_return;
  if (gaveUp) board->ShowUnreachable();
  else board->loadLeaderBoard();
}

void ServiceButton::ShowAchievements() { ShowLeaderBoard(); }

}  // namespace Kivo
