/*
 * Records finished scores and leaderboard values. ReportScore reads the login state and the stored
 * best from the scene, then either only stores the score or stores and posts it.
 * SetLeaderboardValue is static and goes through the hub to the one service registered there.
 */
#include "services/game_service.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "engine/scene/scene.h"
#include "services/backend_login.h"
#include "services/login_state.h"
#include "services/online_profile.h"
#include "services/plugin_persistent.h"
#include "services/service_instances.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& GameService::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<GameService>("Kivo.NativePlugin.GameService").Base(engine::Behaviour::Type());
  return info;
}

void GameService::ReportScore(int value) {
  engine::Log::Info("ReportScore!!--" + std::to_string(value));
  engine::PreferenceStore& prefs = scene().prefs();
  const LoginState& login = scene().session().Get<LoginState>();
  const std::string key = OnlineProfileOf(prefs, login.profileId).bestScoreKey;
  const int best = prefs.GetInt(key, 0);
  if (!login.authenticated) {
    if (value > best) prefs.SetInt(key, value);
    return;
  }
  // With a stored best of 120, a score of 90 posts 120 again, so the stored value never drops.
  const int posted = std::max(value, best);
  // The best and its post owed are kept together: a kill between them loses neither.
  const auto together = prefs.BeginTransaction();
  prefs.SetInt(key, posted);
  // Without a BackendLogin in the session the best is still stored, but nothing is posted.
  if (BackendLogin* login = scene().session().Get<ServiceInstances>().backendLogin.Get()) login->PostScore(posted);
}

void GameService::OnValidate() {
  for (size_t i = 0; i < Achievement.size(); ++i) Achievement[i].index = static_cast<int>(i);
}

void GameService::SetLeaderboardValue(LeaderboardType lbType, int value) {
  PluginPersistent* hub = PluginPersistent::Instance();
  // The entries changed belong to the hub's service, whichever GameService instances exist besides
  // it.
  GameService* service = hub ? hub->gameService.Get() : nullptr;
  if (!service) return;
  for (Leaderboards& entry : service->Leaderboard)
    if (entry.name == lbType) entry.value = value;
}

}  // namespace Kivo::NativePlugin
