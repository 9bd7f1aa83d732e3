// The backend login: follows the backend's availability and, at each
// availability notice, waits for the social profile, authenticates the
// profile's own backend user (services/online_profile.h) under its first
// name and posts that profile's stored best score ("FBSCORE" for the
// device's own). Another profile logged in later in the run is logged in
// the same way. It keeps the login (authenticated, user id) in the scene's
// LoginState, which the online services read.
//
// It also carries every score post, so that a best score always reaches the
// board: the score owed is kept in the preferences, the profile's own
// ("PendingScorePost" for the device's own), until the backend accepts it, so it survives a kill and a restart (the
// next login posts it); a post that failed for a passing reason (no answer,
// a rate limit, a server that cannot serve now) is sent again after 2, 4,
// 8 ... seconds (at most kLongestRetrySeconds, and never sooner than the
// backend's Retry-After), counted in the game's unscaled time so that
// headless runs retry in the same frames on any machine. Those failures are
// warnings; only a refusal for good is an error, and drops the post.
//
// The backend is the scene's sdk::BackendSdk service; a scene without one
// logs that once and never logs in.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/io/preference_store.h"
#include "engine/scene/component.h"

namespace sdk {
class BackendSdk;
struct LogEventResponse;
}

class BackendLogin : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  static constexpr const char* const_eventSubmitScore = "SUBMIT_SCORE";

  /// The best game's replay (Base64), kept by the program; posted as "REPLAY".
  static constexpr const char* const_keyBestScoreReplay = "BestScoreReplay";
  /// The score a post is owed for, until the backend accepts it.
  static constexpr const char* const_keyPendingScore = "PendingScorePost";
  static constexpr double kFirstRetrySeconds = 2, kLongestRetrySeconds = 300;

  /// The backend's availability callback: every notice, whatever its flag,
  /// starts one more login routine.
  void OnAvailable(bool available);

  /// Posts "SUBMIT_SCORE" with `score` (or the larger score still owed) and
  /// the profile's name, picture and best game's replay, logging the post
  /// and its outcome, and keeps it owed, as the profile's, until it is accepted. `done` (if any) then hears
  /// has-errors of this post's answer.
  void PostScore(int score, std::function<void(bool hasErrors)> done = {});

 protected:
  void Awake() override;
  /// Sends a failed post again when it is due, and logs in a profile that
  /// replaced the one logged in last.
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine LoginWhenProfileArrives();
  /// Sends the score the logged-in profile is owed, unless nobody is logged
  /// in; `done` hears the answer.
  void SendOwed(std::function<void(bool hasErrors)> done);
  void OnPostAnswer(int sent, const std::string& owedKey, const sdk::LogEventResponse& response);

  int listenerId_ = 0;  // 0: not subscribed
  int posting_ = 0;      // posts on their way: a retry waits for their answers
  double retryAt_ = -1;  // unscaled time of the next attempt; below 0: none due
  double retryDelay_ = kFirstRetrySeconds;
  std::optional<std::string> loginProfileId_;  // whose login began last
};
