// The social login's operations behind UI buttons: Login, LogOut,
// ShareLink, FeedShare and AppInvite, each reaching the social login
// component through the service hub at the moment of the call.
#pragma once

#include "services/button_register.h"

namespace Kivo::NativePlugin {
class SocialLogin;
}

class SocialLoginButton : public Kivo::ButtonRegister {
  ENGINE_REFLECTED
 public:
  /// The hub's social login component; null without a hub.
  static Kivo::NativePlugin::SocialLogin* SocialLoginOnHub();

  void ButtonCall(const std::string& nameMethod) override;

  void Login();
  void LogOut();
  void ShareLink();
  void FeedShare();
  void AppInvite();
};
