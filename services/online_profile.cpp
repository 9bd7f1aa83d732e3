#include "services/online_profile.h"

#include "backend/replay_owner.h"
#include "engine/io/preference_store.h"
#include "services/backend_login.h"
#include "services/game_service.h"
#include "services/sdk/device_id.h"

namespace {

/// The keys of a profile other than the device's own end in the start of
/// its owner digest: unique among the profiles of one device, and no
/// profile id is written into a key.
std::string OwnKey(const char* deviceKey, const std::string& owner) {
  return std::string(deviceKey) + "/" + owner.substr(0, 16);
}

}  // namespace

OnlineProfile OnlineProfileOf(engine::PreferenceStore& prefs, const std::string& localProfileId) {
  const char* const bestScore = Kivo::NativePlugin::GameService::const_keyBestOnline;
  const char* const bestReplay = BackendLogin::const_keyBestScoreReplay;
  const char* const owedScore = BackendLogin::const_keyPendingScore;
  if (localProfileId.empty()) return {"", "", bestScore, bestReplay, owedScore};
  if (!prefs.HasKey(kDeviceProfileKey)) prefs.SetString(kDeviceProfileKey, localProfileId);
  const std::string deviceId = sdk::DeviceId(prefs);
  if (prefs.GetString(kDeviceProfileKey) == localProfileId)
    return {"", backend::ReplayOwner(deviceId), bestScore, bestReplay, owedScore};
  const std::string owner = backend::ReplayOwner(sdk::ProfileDeviceId(deviceId, localProfileId));
  return {localProfileId, owner, OwnKey(bestScore, owner), OwnKey(bestReplay, owner), OwnKey(owedScore, owner)};
}

std::string BestReplayKeyOf(engine::PreferenceStore& prefs, const std::string& owner) {
  const char* const bestReplay = BackendLogin::const_keyBestScoreReplay;
  if (owner.empty() || owner == backend::ReplayOwner(sdk::DeviceId(prefs))) return bestReplay;
  return OwnKey(bestReplay, owner);
}
