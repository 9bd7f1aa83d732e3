// The backend login: follows the backend's availability and, at each
// availability notice, waits for the social profile, authenticates this
// device under the profile's first name and posts the stored best score
// ("FBSCORE"). It keeps the login (authenticated, user id) in the scene's
// LoginState, which the online services read.
//
// The backend is the scene's sdk::BackendSdk service; a scene without one
// logs that once and never logs in.
#pragma once

#include <functional>

#include "engine/io/preference_store.h"
#include "engine/scene/component.h"

namespace sdk {
class BackendSdk;
}

class BackendLogin : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  static constexpr const char* const_eventSubmitScore = "SUBMIT_SCORE";

  /// The best game's replay (Base64), kept by the program; posted as "REPLAY".
  static constexpr const char* const_keyBestScoreReplay = "BestScoreReplay";

  /// The backend's availability callback: every notice, whatever its flag,
  /// starts one more login routine.
  void OnAvailable(bool available);

  /// Posts "SUBMIT_SCORE" with `score` and the current scene's profile name
  /// and picture, logging the post and its outcome; `done` (if any) then
  /// hears has-errors.
  static void PostScore(sdk::BackendSdk& backend, const engine::PreferenceStore& prefs, int score,
                        std::function<void(bool hasErrors)> done = {});

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine LoginWhenProfileArrives();

  int listenerId_ = 0;  // 0: not subscribed
};
