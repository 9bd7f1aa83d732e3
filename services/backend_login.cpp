/*
 * Logs the current profile in to the game backend and carries its score posts until each is
 * settled. Work starts from an availability notice, from PostScore, or from Update, which looks
 * for a changed profile and a due retry. A successful login ends in PostScore with the stored
 * best; first posts and retries both leave through SendOwed, and their answers come back to
 * OnPostAnswer. The callbacks hold a Ref and test it, since an answer can outlive the component.
 */
#include "services/backend_login.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "engine/scene/scene.h"
#include "services/login_state.h"
#include "services/online_profile.h"
#include "services/sdk/backend_sdk.h"
#include "services/service_instances.h"

namespace {

/// The login state of the current scene, for the backend's callbacks.
LoginState& CurrentLogin() { return engine::Scene::Current().session().Get<LoginState>(); }

}  // namespace

const engine::TypeInfo& BackendLogin::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<BackendLogin>("BackendLogin").Base(engine::Behaviour::Type());
  return info;
}

void BackendLogin::Awake() {
  engine::Ref<BackendLogin>& instance = scene().session().Get<ServiceInstances>().backendLogin;
  // One instance serves the session. A later one leaves before it touches the login state or
  // subscribes, so its listenerId_ stays 0.
  if (instance) {
    scene().Destroy(gameObject());
    return;
  }
  scene().session().Get<LoginState>().authenticated = false;
  instance = this;
  scene().DontDestroyOnLoad(gameObject());
  sdk::BackendSdk* backend = scene().Service<sdk::BackendSdk>();
  if (!backend) {
    engine::Log::Info("BackendLogin: no game backend in this scene; the online leaderboard stays offline");
    return;
  }
  listenerId_ = backend->AddAvailabilityListener([self = engine::Ref<BackendLogin>(this)](bool available) {
    if (BackendLogin* manager = self.Get()) manager->OnAvailable(available);
  });
  // A session the backend opened anew is another user when its store was
  // started afresh: the board finds the player's own entry by it.
  backend->SetSessionListener([](const std::string& userId) { CurrentLogin().userId = userId; });
}

void BackendLogin::OnDestroy() {
  // Also true of a duplicate that Awake turned away: it must not clear the session listener, which
  // belongs to the surviving instance.
  if (listenerId_ == 0) return;
  if (sdk::BackendSdk* backend = scene().Service<sdk::BackendSdk>()) {
    backend->RemoveAvailabilityListener(listenerId_);
    backend->SetSessionListener({});
  }
  listenerId_ = 0;
}

void BackendLogin::OnAvailable(bool /*available*/) { StartRoutine(LoginWhenProfileArrives()); }

engine::Routine BackendLogin::LoginWhenProfileArrives() {
  // Held by reference so that the wait below sees a name filled in later.
  const LoginState& login = scene().session().Get<LoginState>();
  co_await engine::Until([&login] { return !login.profileName.empty(); });
  sdk::BackendSdk* backend = scene().Service<sdk::BackendSdk>();
  if (!backend) co_return;
  // Copied, because the login state may change before the answer comes; the callback compares the
  // two to drop an answer for a profile that has left.
  const std::string localProfileId = login.profileId;
  loginProfileId_ = localProfileId;
  const OnlineProfile profile = OnlineProfileOf(scene().prefs(), localProfileId);
  backend->AuthenticateDevice(profile.profileId, login.profileName,
                              [self = engine::Ref<BackendLogin>(this), localProfileId,
                               bestKey = profile.bestScoreKey](const sdk::AuthenticationResponse& r) {
    if (r.hasErrors) {
      engine::Log::Error("Error Authenticating Device...");
      ++CurrentLogin().failedLogins;
      return;
    }
    // The player logged out meanwhile: this user is no longer the one playing.
    if (CurrentLogin().profileId != localProfileId) return;
    CurrentLogin().userId = r.userId;
    engine::Log::Info("Device Authenticated...");
    BackendLogin* manager = self.Get();
    if (!manager) return;
    // A profile with no stored best posts 0, unless PostScore finds a larger score still owed.
    const int best = manager->scene().prefs().GetInt(bestKey, 0);
    // The flag turns true once this post is answered, whether or not the answer has errors.
    manager->PostScore(best, [](bool) { CurrentLogin().authenticated = true; });
  });
}

void BackendLogin::PostScore(int score, std::function<void(bool hasErrors)> done) {
  engine::PreferenceStore& prefs = scene().prefs();
  const std::string owed = OnlineProfileOf(prefs, scene().session().Get<LoginState>().profileId).owedScoreKey;
  // Keeps the larger score: with 120 owed, a new 90 changes nothing and a new 150 replaces it.
  if (!prefs.HasKey(owed) || prefs.GetInt(owed) < score) prefs.SetInt(owed, score);
  // A new score is worth a post now, whatever wait an earlier failure began.
  retryAt_ = -1;
  retryDelay_ = kFirstRetrySeconds;
  SendOwed(std::move(done));
}

// `done` is heard only if a post goes out and is answered; the early returns below drop it
// uncalled.
void BackendLogin::SendOwed(std::function<void(bool hasErrors)> done) {
  engine::PreferenceStore& prefs = scene().prefs();
  const LoginState& login = scene().session().Get<LoginState>();
  sdk::BackendSdk* backend = scene().Service<sdk::BackendSdk>();
  // Logged out, the post waits for the profile's next login, which posts what is owed.
  if (!backend || login.profileName.empty()) return;
  const OnlineProfile profile = OnlineProfileOf(prefs, login.profileId);
  // Nothing may be owed by the time a retry runs: of two posts in flight, one can fail and set the
  // retry while the other is accepted and clears the key.
  if (!prefs.HasKey(profile.owedScoreKey)) return;
  const int score = prefs.GetInt(profile.owedScoreKey);
  engine::Log::Info("Posting Score To Leaderboard...");
  sdk::EventAttributes attributes = {{"SCORE", static_cast<int64_t>(score)},
                                     {"NAME", login.profileName},
                                     {"IMAGE", login.profileImage}};
  // The replay lets the server verify the score by playing the game again.
  const std::string replay = prefs.GetString(profile.bestReplayKey);
  if (!replay.empty()) attributes.emplace_back("REPLAY", replay);
  // Counted before the call, so that even an answer given inside LogEvent finds its post counted.
  ++posting_;
  // Score and key travel with the request, since another profile may be logged in when the answer
  // comes and its owed score must not be the one cleared.
  backend->LogEvent(const_eventSubmitScore, attributes,
                    [self = engine::Ref<BackendLogin>(this), score, owed = profile.owedScoreKey,
                     done = std::move(done)](const sdk::LogEventResponse& r) {
                      // Runs while the post still counts as in flight and its score is still
                      // stored. The Ref is read only afterwards, in case `done` removed the
                      // component.
                      if (done) done(r.hasErrors);
                      if (BackendLogin* manager = self.Get()) manager->OnPostAnswer(score, owed, r);
                    });
}

void BackendLogin::OnPostAnswer(int sent, const std::string& owedKey, const sdk::LogEventResponse& r) {
  --posting_;
  engine::PreferenceStore& prefs = scene().prefs();
  // Acceptance and final refusal both settle the post. If 100 was sent and 150 is owed by now, the
  // key stays; if 100 is still owed, it is deleted.
  if (!r.hasErrors || !r.transient) {
    if (r.hasErrors) {
      engine::Log::Error("Error Posting Score...");
      if (!r.error.empty()) engine::Log::Error("The backend refused the score for good: " + r.error);
    } else {
      engine::Log::Info("Score Posted Successfully...");
    }
    // A better game may have ended meanwhile: its own post carries it.
    if (prefs.GetInt(owedKey, sent) <= sent) prefs.DeleteKey(owedKey);
    return;
  }
  if (retryAt_ >= 0) return;  // another post's failure has set the next attempt
  // With a delay of 2 and a Retry-After of 10 the wait is 10 seconds, yet the next delay is 4,
  // since only the component's own delay doubles. After 256 the cap makes it 300.
  const double wait = std::max(retryDelay_, static_cast<double>(r.retryAfterSeconds));
  engine::Log::Warning("The score post failed (" + r.error + "); it is kept and sent again in " +
                       std::to_string(static_cast<int>(wait)) + " s");
  retryAt_ = scene().time().unscaledTime() + wait;
  retryDelay_ = std::min(retryDelay_ * 2, kLongestRetrySeconds);
}

void BackendLogin::Update() {
  const LoginState& login = scene().session().Get<LoginState>();
  if (loginProfileId_ && !login.profileName.empty() && login.profileId != *loginProfileId_) {
    // Set here as well as in the routine, which may still be waiting next frame; otherwise Update
    // could start a second login for the same profile.
    loginProfileId_ = login.profileId;
    StartRoutine(LoginWhenProfileArrives());
  }
  if (retryAt_ < 0 || posting_ > 0 || scene().time().unscaledTime() < retryAt_) return;
  // Must be cleared before sending: OnPostAnswer schedules nothing while an attempt is set.
  // retryDelay_ is left alone, so the waits keep growing from one failure to the next.
  retryAt_ = -1;
  SendOwed({});
}
