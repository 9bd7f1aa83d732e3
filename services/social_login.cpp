/*
 * Drives the social network through the sdk interface and copies the player's profile into the
 * session's LoginState. Init and Login both lead to FetchProfile once someone is logged in, and
 * ProfileCallback stores the answer. A share asked for without a profile is parked in call_share,
 * passes through that same login chain and is resumed by ProfileCallback. SDK callbacks are
 * wrapped by Callback, so one that arrives after the component is gone does nothing.
 */
#include "services/social_login.h"

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/reflection_json.h"
#include "engine/scene/scene.h"
#include "engine/util/base64.h"
#include "services/login_state.h"
#include "services/services_settings.h"

namespace Kivo::NativePlugin {
namespace {

/// The member `key` of a JSON object; null when it is missing or `object` is no object.
const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  // Gives a pointer into the caller's JSON, valid only as long as that object lives unchanged.
  return it == object.end() ? nullptr : &*it;
}

/// An operation of the component as an SDK callback. Callbacks may arrive
/// after the component is gone (the hub destroyed at the end of a run); the
/// weak reference keeps them from reaching it.
template <class... A>
auto Callback(SocialLogin* self, void (SocialLogin::*operation)(A...)) {
  return [ref = engine::Ref<SocialLogin>(self), operation](A... args) {
    if (SocialLogin* live = ref.Get()) (live->*operation)(args...);
  };
}

}  // namespace

const engine::TypeInfo& SocialLogin::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<SocialLogin>("Kivo.NativePlugin.SocialLogin")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Init", &SocialLogin::Init)
                                           .Operation("InitCallback", &SocialLogin::InitCallback)
                                           .Operation("Login", &SocialLogin::Login)
                                           .Operation("LogOut", &SocialLogin::LogOut)
                                           .Operation("ShareLink", &SocialLogin::ShareLink)
                                           .Operation("FeedShare", &SocialLogin::FeedShare)
                                           .Operation("AppInvite", &SocialLogin::AppInvite)
                                           .Field("linkAndroid", &SocialLogin::linkAndroid)
                                           .Field("linkIOS", &SocialLogin::linkIOS)
                                           .Field("linkPicture", &SocialLogin::linkPicture)
                                           .Field("linkAppFb", &SocialLogin::linkAppInvite)
                                           .Field("call_share", &SocialLogin::call_share);
  return info;
}

// Starts from the built-in links, so a component on which nothing else is set still has addresses
// to share.
SocialLogin::SocialLogin() {
  const ServicesSettings defaults;
  linkAndroid = defaults.linkAndroid;
  linkIOS = defaults.linkIOS;
  linkPicture = defaults.linkPicture;
  linkAppInvite = defaults.linkAppInvite;
}

void SocialLogin::Init() {
  if (!sdk) {
    engine::Log::Error("Failed to initialize the social login");
    return;
  }
  // An SDK that is already initialised gets no second Init; the steps of InitCallback are done
  // here directly instead.
  if (sdk->IsInitialized()) {
    sdk->ActivateApp();
    FetchRememberedProfile();
    return;
  }
  sdk->Init(Callback(this, &SocialLogin::InitCallback), Callback(this, &SocialLogin::OnHideGame));
}

void SocialLogin::InitCallback() {
  // The SDK reports the end of initialisation whether or not it succeeded, so the outcome has to
  // be asked for.
  if (!sdk || !sdk->IsInitialized()) {
    engine::Log::Error("Failed to initialize the social login");
    return;
  }
  sdk->ActivateApp();
  FetchRememberedProfile();
}

void SocialLogin::FetchRememberedProfile() {
  // A login the network remembers from an earlier run is the player's from
  // the start: the profile shows without a new login.
  if (sdk->IsLoggedIn()) FetchProfile();
}

// Returns before the profile is there; the answer comes later, in ProfileCallback. The callers
// have checked that sdk is set.
void SocialLogin::FetchProfile() {
  sdk->API(const_profileQuery, HttpMethod::GET, Callback(this, &SocialLogin::ProfileCallback));
}

void SocialLogin::OnHideGame(bool) {}

void SocialLogin::Login() {
  if (!sdk) return;
  sdk->LogInWithReadPermissions({"public_profile", "email"}, Callback(this, &SocialLogin::LoginCallback));
}

void SocialLogin::LoginCallback(const LoginResult&) {
  // The SDK's own state decides, not the result passed in, so a login that ended with an error
  // takes this branch as well.
  if (!sdk->IsLoggedIn()) {
    engine::Log::Info("User cancelled login");
    return;
  }
  engine::Log::Info("User logged in");
  FetchProfile();
}

// Takes over a profile only when the answer holds a text first_name and a text picture.data.url.
// On an error or an incomplete answer it returns early, LoginState stays as it was and a parked
// share is not resumed.
void SocialLogin::ProfileCallback(const GraphResult* result) {
  if (!result) return;
  if (!result->Error.empty()) {
    engine::Log::Error(result->Error);
    return;
  }
  engine::Log::Info("Profile fetched");
  const nlohmann::json* firstName = Member(result->ResultDictionary, "first_name");
  if (!firstName || !firstName->is_string()) return;
  const nlohmann::json* picture = Member(result->ResultDictionary, "picture");
  // Each step passes null on, so a missing level anywhere in the nesting ends as a null url.
  const nlohmann::json* data = picture ? Member(*picture, "data") : nullptr;
  const nlohmann::json* url = data ? Member(*data, "url") : nullptr;
  if (!url || !url->is_string()) return;
  const nlohmann::json* id = Member(result->ResultDictionary, "id");
  LoginState& login = scene().session().Get<LoginState>();
  // The id is optional, unlike the name and picture: a missing or non-text id is stored as empty,
  // which also replaces the id of an earlier profile.
  login.profileId = id && id->is_string() ? id->get<std::string>() : std::string();
  // This encodes the text of the picture's address, not the image; readers of profileImage must
  // decode it to get the address.
  login.profileImage = engine::Base64Encode(url->get<std::string>());
  login.profileName = firstName->get<std::string>();
  // Must follow the assignment of profileName: ShareLink tests that name and would start another
  // login if it were still empty.
  if (call_share) ShareLink();
}

// The session's login state is reset even when there is no SDK to log out of.
void SocialLogin::LogOut() {
  if (sdk) sdk->LogOut();
  scene().session().Get<LoginState>().LoggedOut();
}

// Taken from the current access token, not from LoginState, so it can be known before the profile
// query has answered; empty when nobody is logged in.
std::string SocialLogin::ProfileId() const {
  const auto token = sdk ? sdk->CurrentAccessToken() : std::nullopt;
  return token ? token->UserId : std::string();
}

// Runs in two passes when there is no profile yet: the first sets call_share and starts the login,
// the second comes from ProfileCallback and opens the share.
void SocialLogin::ShareLink() {
  if (scene().session().Get<LoginState>().profileName.empty()) {
    call_share = true;
    Login();
    return;
  }
  // Cleared before the checks below, so a share stopped by a bad link is not tried again with the
  // next profile.
  call_share = false;
  const auto content = ParseAbsoluteLink(linkAndroid);
  const auto photo = ParseAbsoluteLink(linkPicture);
  if (!sdk || !content || !photo) return;
  sdk->ShareLink(*content, "", "", *photo, Callback(this, &SocialLogin::ShareLinkCallBack));
}

void SocialLogin::FeedShare() { ShareLink(); }

// Needs no profile, unlike ShareLink, and so starts no login; it does nothing unless both links
// parse.
void SocialLogin::AppInvite() {
  const auto app = ParseAbsoluteLink(linkAppInvite);
  const auto preview = ParseAbsoluteLink(linkPicture);
  if (!sdk || !app || !preview) return;
  sdk->AppInvite(*app, *preview, Callback(this, &SocialLogin::AppInviteCallBack));
}

void SocialLogin::ShareLinkCallBack(const ShareResult&) {}
void SocialLogin::FeedShareCallBack(const ShareResult&) {}
void SocialLogin::AppInviteCallBack(const ShareResult&) {}

}  // namespace Kivo::NativePlugin
