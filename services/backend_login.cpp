#include "services/backend_login.h"

#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "engine/scene/scene.h"
#include "services/game_service.h"
#include "services/login_state.h"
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
}

void BackendLogin::OnDestroy() {
  if (listenerId_ == 0) return;
  if (sdk::BackendSdk* backend = scene().Service<sdk::BackendSdk>()) backend->RemoveAvailabilityListener(listenerId_);
  listenerId_ = 0;
}

void BackendLogin::OnAvailable(bool /*available*/) { StartRoutine(LoginWhenProfileArrives()); }

engine::Routine BackendLogin::LoginWhenProfileArrives() {
  const LoginState& login = scene().session().Get<LoginState>();
  co_await engine::Until([&login] { return !login.profileName.empty(); });
  sdk::BackendSdk* backend = scene().Service<sdk::BackendSdk>();
  if (!backend) co_return;
  engine::PreferenceStore& prefs = scene().prefs();
  backend->AuthenticateDevice(login.profileName, [backend, &prefs](const sdk::AuthenticationResponse& r) {
    if (r.hasErrors) {
      engine::Log::Error("Error Authenticating Device...");
      ++CurrentLogin().failedLogins;
      return;
    }
    CurrentLogin().userId = r.userId;
    engine::Log::Info("Device Authenticated...");
    const int best = prefs.GetInt(Kivo::NativePlugin::GameService::const_keyBestOnline, 0);
    PostScore(*backend, prefs, best, [](bool) { CurrentLogin().authenticated = true; });
  });
}

void BackendLogin::PostScore(sdk::BackendSdk& backend, const engine::PreferenceStore& prefs, int score,
                                   std::function<void(bool hasErrors)> done) {
  engine::Log::Info("Posting Score To Leaderboard...");
  const LoginState& login = CurrentLogin();
  sdk::EventAttributes attributes = {{"SCORE", static_cast<int64_t>(score)},
                                     {"NAME", login.profileName},
                                     {"IMAGE", login.profileImage}};
  // The replay lets the server verify the score by playing the game again.
  const std::string replay = prefs.GetString(const_keyBestScoreReplay);
  if (!replay.empty()) attributes.emplace_back("REPLAY", replay);
  backend.LogEvent(const_eventSubmitScore, attributes, [done = std::move(done)](const sdk::LogEventResponse& r) {
    if (done) done(r.hasErrors);
    if (r.hasErrors) engine::Log::Error("Error Posting Score...");
    else engine::Log::Info("Score Posted Successfully...");
  });
}
