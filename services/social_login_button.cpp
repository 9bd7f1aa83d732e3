/*
 * Lets a UI button run a social login operation by name. ButtonCall looks the name up in the table
 * built by Type() and invokes the match on this button, and that method forwards to the method of
 * the same name on the login component. Nothing is cached: the component is looked up through the
 * hub at each call, and when there is none the call does nothing.
 */
#include "services/social_login_button.h"

#include "services/social_login.h"
#include "services/plugin_persistent.h"

using Kivo::NativePlugin::SocialLogin;
using Kivo::NativePlugin::PluginPersistent;

const engine::TypeInfo& SocialLoginButton::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<SocialLoginButton>("SocialLoginButton")
                                           .Base(Kivo::ButtonRegister::Type())
                                           .Operation("Login", &SocialLoginButton::Login)
                                           .Operation("LogOut", &SocialLoginButton::LogOut)
                                           .Operation("ShareLink", &SocialLoginButton::ShareLink)
                                           .Operation("FeedShare", &SocialLoginButton::FeedShare)
                                           .Operation("AppInvite", &SocialLoginButton::AppInvite);
  return info;
}

SocialLogin* SocialLoginButton::SocialLoginOnHub() {
  const PluginPersistent* hub = PluginPersistent::Instance();
  return hub ? hub->Get_SocialLogin() : nullptr;
}

// A name that matches no declared operation is ignored without a log line, so a misspelt name
// shows up only as a button that does nothing. An operation added to the table in Type() becomes
// callable here without further changes.
void SocialLoginButton::ButtonCall(const std::string& nameMethod) {
  // Only the operations this class declares; those of its bases are no button's.
  for (const engine::TypeInfo::Operation& op : Type().DeclaredOperations())
    if (op.name == nameMethod && op.invoke) {
      op.invoke(static_cast<void*>(this));
      return;
    }
}

void SocialLoginButton::Login() {
  if (SocialLogin* fb = SocialLoginOnHub()) fb->Login();
}
void SocialLoginButton::LogOut() {
  if (SocialLogin* fb = SocialLoginOnHub()) fb->LogOut();
}
void SocialLoginButton::ShareLink() {
  if (SocialLogin* fb = SocialLoginOnHub()) fb->ShareLink();
}
void SocialLoginButton::FeedShare() {
  if (SocialLogin* fb = SocialLoginOnHub()) fb->FeedShare();
}
void SocialLoginButton::AppInvite() {
  if (SocialLogin* fb = SocialLoginOnHub()) fb->AppInvite();
}
