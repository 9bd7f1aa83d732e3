// The game-backend SDK: what the online leaderboard needs of the game's
// backend, whichever implementation serves it (the backend in-process, or a
// lanecutter-server over HTTP).
//
// - availability notices: each subscriber hears `true` or `false` once at
//   start and again whenever availability changes;
// - device authentication of one local profile under a display name:
//   has-errors and the user id;
// - event logging with number or text attributes: has-errors, and whether a
//   failure is a passing one (no answer, 408, 429, 5xx: the same event may
//   be sent again, after the wait the backend asked for);
// - leaderboard data by short code and count: has-errors and the entries,
//   each with its rank and its JSON object;
// - deleting the logged-in player's account and everything the backend
//   keeps of it: has-errors (the session ends with it).
// - the player's standing on a leaderboard: its rank, the board's size and
//   the entries around its own.
//
// Every result and notice is delivered on the main thread, in the frame loop
// (the SDK is a frame system: its BeginFrame delivers them), never inside
// the call that asked for it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/frame_system.h"

namespace sdk {

struct AuthenticationResponse {
  bool hasErrors = true;
  std::string userId;
  std::string error;  // why, for the log
};

struct LogEventResponse {
  bool hasErrors = true;
  std::string error;
  bool transient = false;      // worth sending again later
  long retryAfterSeconds = 0;  // the wait the backend asked for (0: none)
};

struct LeaderboardEntry {
  int rank = 0;
  nlohmann::json data;  // an object: "NAME", "SCORE", "IMAGE", "userId"
};

struct LeaderboardDataResponse {
  bool hasErrors = true;
  std::vector<LeaderboardEntry> entries;
  std::string error;
};

/// The player's own place on a leaderboard.
struct StandingResponse {
  bool hasErrors = true;
  int64_t rank = 0;  // 0: the player has no entry
  int64_t total = 0;  // entries on the board
  std::vector<LeaderboardEntry> entries;  // around the player's own, which is one of them
  std::string error;
};

/// A leaderboard entry's replay, as the watch buttons download it.
struct ReplayDataResponse {
  bool hasErrors = true;
  std::string replay;  // the replay file's bytes
  nlohmann::json verified;  // true, false or "pending"
  std::string error;
};

struct DeleteAccountResponse {
  bool hasErrors = true;
  std::string error;
};

using EventAttribute = std::variant<int64_t, std::string>;
using EventAttributes = std::vector<std::pair<std::string, EventAttribute>>;

class BackendSdk : public engine::FrameSystem {
 public:
  using AvailabilityListener = std::function<void(bool)>;

  /// Subscribes to the availability notices; the id unsubscribes.
  virtual int AddAvailabilityListener(AvailabilityListener listener) = 0;
  virtual void RemoveAvailabilityListener(int id) = 0;

  /// Logs in the local profile `profileId` of this device (empty: the
  /// device's own user; see services/online_profile.h).
  virtual void AuthenticateDevice(const std::string& profileId, const std::string& displayName,
                                  std::function<void(const AuthenticationResponse&)> done) = 0;
  virtual void LogEvent(const std::string& eventKey, const EventAttributes& attributes,
                        std::function<void(const LogEventResponse&)> done) = 0;
  virtual void LeaderboardData(const std::string& shortCode, int count,
                               std::function<void(const LeaderboardDataResponse&)> done) = 0;
  /// The logged-in player's standing, with up to `count` entries around its own.
  virtual void Standing(const std::string& shortCode, int count, std::function<void(const StandingResponse&)> done) = 0;

  /// The latest replay `userId` posted to the leaderboard.
  virtual void ReplayData(const std::string& shortCode, const std::string& userId,
                          std::function<void(const ReplayDataResponse&)> done) = 0;

  /// Hears the user id of each session the SDK opens by itself. A backend
  /// over the network may forget a session (restarted with a fresh store, a
  /// token expired): a call it answers 401 logs in again, once, as the last
  /// profile and display name, and is sent anew. In-process, sessions last.
  using SessionListener = std::function<void(const std::string& userId)>;
  virtual void SetSessionListener(SessionListener listener) { static_cast<void>(listener); }

  /// Deletes the authenticated player's account with all its scores and
  /// replays; afterwards the SDK is no longer authenticated.
  virtual void DeleteAccount(std::function<void(const DeleteAccountResponse&)> done) = 0;

  /// The address of avatar picture `n` that this backend offers to profiles.
  virtual std::string AvatarAddress(int n) const = 0;
  /// Events the backend accepted during this run.
  virtual int eventsAccepted() const = 0;
};

}  // namespace sdk
