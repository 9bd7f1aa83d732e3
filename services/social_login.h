// Social login and sharing: the player's profile (first name and picture
// address) that the online leaderboard lists, fetched into the scene's
// LoginState for every part of the online services (at each login, and at
// start when the network remembers one from an earlier run; a logout clears
// it), and the store-link
// share and app invitation. Everything runs through the social network SDK
// interface, whose callbacks arrive in the frame loop.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "services/sdk/social_sdk.h"

namespace Kivo::NativePlugin {

class SocialLogin : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  static constexpr const char* const_profileQuery = "me?fields=id,first_name,name,picture.width(512).height(512)";

  /// The social network the component talks to; set before the component wakes.
  SocialSdk* sdk = nullptr;

  /// The links start from the services' built-in settings; the scene sets
  /// the configured ones like any editor field.
  std::string linkAndroid, linkIOS, linkPicture, linkAppInvite;
  /// A share waits for the profile fetch to finish.
  bool call_share = false;

  SocialLogin();

  bool IsLoggedIn() const { return sdk && sdk->IsLoggedIn(); }
  /// The logged-in player's profile id, as the network has it now; empty when nobody is.
  std::string ProfileId() const;
  const std::string& linkShare() const { return linkAndroid; }

  void Init();
  void InitCallback();
  void OnHideGame(bool isGameShown);
  void Login();
  void LoginCallback(const LoginResult& result);
  void ProfileCallback(const GraphResult* result);
  void LogOut();
  void ShareLink();
  void FeedShare();
  void AppInvite();
  void ShareLinkCallBack(const ShareResult& result);
  void FeedShareCallBack(const ShareResult& result);
  void AppInviteCallBack(const ShareResult& result);

 protected:
  void Awake() override { Init(); }

 private:
  void FetchRememberedProfile();
  void FetchProfile();
};

}  // namespace Kivo::NativePlugin
