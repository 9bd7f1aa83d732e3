#include "services/delete_online_data_button.h"

#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "engine/scene/scene.h"
#include "services/login_state.h"
#include "services/online_profile.h"
#include "services/sdk/backend_sdk.h"
#include "services/social_login.h"
#include "services/social_login_button.h"

const engine::TypeInfo& DeleteOnlineDataButton::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<DeleteOnlineDataButton>("DeleteOnlineDataButton")
                                           .Base(Kivo::ButtonRegister::Type())
                                           .Operation("Ask", &DeleteOnlineDataButton::Ask)
                                           .Operation("Confirm", &DeleteOnlineDataButton::Confirm)
                                           .Operation("Cancel", &DeleteOnlineDataButton::Cancel);
  return info;
}

void DeleteOnlineDataButton::ButtonCall(const std::string& nameMethod) {
  for (const engine::TypeInfo::Operation& op : Type().DeclaredOperations())
    if (op.name == nameMethod && op.invoke) {
      op.invoke(static_cast<void*>(this));
      return;
    }
}

void DeleteOnlineDataButton::Say(const char* text) {
  if (message) message->text = text;
}

void DeleteOnlineDataButton::Ask() {
  if (busy_) return;
  Say(const_question);
  if (!dialog) return;
  dialog->SetAsLastSibling();  // drawn over whatever was added to its layer after it
  dialog->SetActive(true);
}

void DeleteOnlineDataButton::Cancel() {
  if (dialog) dialog->SetActive(false);
}

void DeleteOnlineDataButton::Confirm() {
  if (busy_) return;
  // Not `authenticated` alone: the backend may hold the login's token before
  // the login's own answer has arrived, and it answers for itself when it
  // holds none.
  sdk::BackendSdk* backend = scene().Service<sdk::BackendSdk>();
  if (!backend || scene().session().Get<LoginState>().profileName.empty()) {
    Say(const_notLoggedIn);
    return;
  }
  busy_ = true;
  Say(const_deleting);
  backend->DeleteAccount([self = engine::Ref<DeleteOnlineDataButton>(this)](const sdk::DeleteAccountResponse& r) {
    DeleteOnlineDataButton* button = self.Get();
    if (!button) return;
    button->busy_ = false;
    if (r.hasErrors) {
      engine::Log::Error("The online data could not be deleted: " + r.error);
      button->Say(const_failed);
      return;
    }
    engine::Log::Info("The online data was deleted; logged out");
    LoginState& login = button->scene().session().Get<LoginState>();
    // What this device keeps to post for the player goes too, or the next
    // login would put the deleted best score back on the board.
    engine::PreferenceStore& prefs = button->scene().prefs();
    const OnlineProfile profile = OnlineProfileOf(prefs, login.profileId);
    {
      auto change = prefs.BeginTransaction();
      for (const std::string& key : {profile.bestScoreKey, profile.bestReplayKey, profile.owedScoreKey})
        prefs.DeleteKey(key);
    }
    login.LoggedOut();
    if (Kivo::NativePlugin::SocialLogin* social = SocialLoginButton::SocialLoginOnHub()) social->LogOut();
    button->Cancel();
  });
}
