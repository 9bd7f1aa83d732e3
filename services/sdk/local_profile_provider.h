// The social network we ship: a local profile on this machine, made in an
// in-game dialog (a name and one of the heroes' portraits as avatar) and
// remembered in the preference store until logout. A name logged in again on
// this machine is the same profile (the same id), so it is the same player
// online. Nothing leaves the
// machine: a share or an invitation copies its link to the clipboard and
// says so on screen. Callbacks queue and are delivered in the provider's
// own step of the next frame.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "services/sdk/social_sdk.h"

class ScreenNotice;

namespace Kivo::NativePlugin {

class LoginDialog;
struct ProfileChoice;

class LocalProfileProvider : public engine::Behaviour, public SocialSdk {
  ENGINE_REFLECTED
 public:
  /// The remembered profile, as JSON: {"id", "name", "avatar"}.
  static constexpr const char* const_keyProfile = "LocalProfile";
  /// The ids of every name logged in on this machine, as a JSON object: name -> id.
  static constexpr const char* const_keyProfileIds = "LocalProfileIds";
  static constexpr const char* const_noteCopied = "Link copied";

  engine::Ref<LoginDialog> dialog;
  engine::Ref<ScreenNotice> note;
  /// The game backend ("embedded" or its http address), which decides the
  /// avatars' addresses.
  std::string backend = "embedded";

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
  /// App starts are the network's statistics; a local profile keeps none.
  void ActivateApp() override {}
  bool IsLoggedIn() const override;
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const LoginResult&)> callback) override;
  std::optional<AccessToken> CurrentAccessToken() const override;
  void API(const std::string& query, HttpMethod method, std::function<void(const GraphResult*)> callback) override;
  void ShareLink(const AbsoluteLink& contentURL, const std::string& contentTitle, const std::string& contentDescription,
                 const AbsoluteLink& photoURL, std::function<void(const ShareResult&)> callback) override;
  void AppInvite(const AbsoluteLink& appLinkUrl, const AbsoluteLink& previewImageUrl,
                 std::function<void(const ShareResult&)> callback) override;
  void LogOut() override;

  /// Share dialogs opened in this run.
  int sharesOpened() const { return shares_; }

 protected:
  void Update() override;

 private:
  struct Profile {
    std::string id;
    std::string name;
    int avatar = 0;
  };
  std::optional<Profile> Remembered() const;
  /// The profile a stored text names; nothing when it is damaged.
  static std::optional<Profile> Parsed(const std::string& text);
  /// Remembered() parses the stored text only when it changed: the home
  /// screen asks whether someone is logged in every frame.
  mutable std::string rememberedText_;
  mutable std::optional<Profile> remembered_;
  void Decided(const std::optional<ProfileChoice>& choice);
  /// The names logged in here so far, with their ids; a damaged entry is none.
  nlohmann::json KnownIds() const;
  void RememberId(const Profile& profile);
  /// Copies the text and tells the player whether it worked.
  bool CopyLink(const std::string& text);
  void Post(std::function<void()> callback) { pending_.push_back(std::move(callback)); }

  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void(const LoginResult&)>> waitingLogins_;
  bool initialized_ = false;
  bool initPending_ = false;
  int shares_ = 0;
};

}  // namespace Kivo::NativePlugin
