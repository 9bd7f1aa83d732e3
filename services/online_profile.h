// Which backend user a local profile of this device is, and where its online
// best is kept. Each local profile is its own backend user: the backend
// knows it by an id made from this device's id and the profile's id
// (sdk::ProfileDeviceId), so that logging out and in as someone else never
// moves a score between players, and its games are bound to that user
// (backend/replay_owner.h) so that their replays verify as its own.
//
// The first profile to go online on this device keeps the device's own
// backend user and the device-wide keys "FBSCORE", "BestScoreReplay" and
// "PendingScorePost": an
// installation from before profiles had users of their own stays the user it
// was, with its entry. Games played with nobody logged in are the device's
// own too, as they always were.
#pragma once

#include <string>

namespace engine {
class PreferenceStore;
}

/// The local profile that holds the device's own backend user, once one has claimed it.
inline constexpr const char* kDeviceProfileKey = "BackendDeviceProfile";

struct OnlineProfile {
  /// What the backend login names (sdk::BackendSdk::AuthenticateDevice):
  /// the local profile's id, or empty for the device's own user.
  std::string profileId;
  /// The owner digest its games are bound to; empty for nobody's games.
  std::string owner;
  /// Its best online score, the replay of its best game, and the score a
  /// post still owes it (BackendLogin).
  std::string bestScoreKey;
  std::string bestReplayKey;
  std::string owedScoreKey;
};

/// The online profile of local profile `localProfileId` (empty: nobody is
/// logged in, which is the device's own without an owner). The first
/// profile asked for claims the device's own user, for good.
OnlineProfile OnlineProfileOf(engine::PreferenceStore& prefs, const std::string& localProfileId);

/// Where the best replay of games bound to `owner` is kept (empty: nobody's games).
std::string BestReplayKeyOf(engine::PreferenceStore& prefs, const std::string& owner);
