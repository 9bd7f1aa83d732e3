/*
 * Turns a button's operation name into a call on the social login component. ButtonCall finds the
 * name in this class's reflection table and invokes the matching method, which looks the component
 * up through the hub and forwards the call. Nothing is cached, and without a component the press
 * does nothing.
 */
#include "services/facebook_button.h"

#include "services/facebook_integrate.h"
#include "services/plugin_persistent.h"

using Kivo::NativePlugin::FacebookIntegrate;
using Kivo::NativePlugin::PluginPersistent;

const engine::TypeInfo& FacebookButton::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<FacebookButton>("FacebookButton")
                                           .Base(Kivo::ButtonRegister::Type())
                                           .Operation("Login", &FacebookButton::Login)
                                           .Operation("LogOut", &FacebookButton::LogOut)
                                           .Operation("ShareLink", &FacebookButton::ShareLink)
                                           .Operation("FeedShare", &FacebookButton::FeedShare)
                                           .Operation("AppInvite", &FacebookButton::AppInvite);
  return info;
}

// Looked up anew on each call, so a button keeps no pointer to a component that may be gone when
// the hub is.
FacebookIntegrate* FacebookButton::FacebookIngr() {
  const PluginPersistent* hub = PluginPersistent::Instance();
  return hub ? hub->Get_FacebookIngr() : nullptr;
}

// The comparison is exact and case-sensitive, so "Logout" does not reach LogOut. A new operation
// must be registered in Type() above before a button can call it.
void FacebookButton::ButtonCall(const std::string& nameMethod) {
  // Only the operations this class declares; those of its bases are no button's.
  for (const engine::TypeInfo::Operation& op : Type().DeclaredOperations())
    if (op.name == nameMethod && op.invoke) {
      op.invoke(static_cast<void*>(this));
      return;
    }
}

void FacebookButton::Login() {
  if (FacebookIntegrate* fb = FacebookIngr()) fb->Login();
}
void FacebookButton::LogOut() {
  if (FacebookIntegrate* fb = FacebookIngr()) fb->LogOut();
}
void FacebookButton::ShareLink() {
  if (FacebookIntegrate* fb = FacebookIngr()) fb->ShareLink();
}
void FacebookButton::FeedShare() {
  if (FacebookIntegrate* fb = FacebookIngr()) fb->FeedShare();
}
void FacebookButton::AppInvite() {
  if (FacebookIntegrate* fb = FacebookIngr()) fb->AppInvite();
}
