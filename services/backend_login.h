// The backend login: follows the backend's availability and, at each
// availability notice, waits for the social profile, authenticates this
// device under the profile's first name and posts the stored best score
// ("FBSCORE"). It owns the class-wide login state the online services read.
//
// The backend is the scene's sdk::BackendSdk service; a scene without one
// logs that once and never logs in.
#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/io/preference_store.h"
#include "engine/scene/component.h"

namespace sdk {
class BackendSdk;
}

class BackendLogin : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  static constexpr const char* const_eventSubmitScore = "SUBMIT_SCORE";

  /// The manager in use.
  /// The best game's replay (Base64), kept by the program; posted as "REPLAY".
  static constexpr const char* const_keyBestScoreReplay = "BestScoreReplay";
  static inline thread_local engine::Ref<BackendLogin> instance;
  /// The backend has accepted this device and the leaderboard may be loaded.
  static inline thread_local bool authenticated = false;
  /// The backend's user id of this device, from the manager's own authentication.
  static inline thread_local std::string USER_ID;

  /// The backend's availability callback: every notice, whatever its flag,
  /// starts one more login routine.
  void OnAvailable(bool available);

  /// Posts "SUBMIT_SCORE" with `score` and the profile's name and picture,
  /// logging the post and its outcome; `done` (if any) then hears has-errors.
  static void PostScore(sdk::BackendSdk& backend, const engine::PreferenceStore& prefs, int score,
                        std::function<void(bool hasErrors)> done = {});

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine LoginWhenProfileArrives();

  int listenerId_ = 0;  // 0: not subscribed
};
