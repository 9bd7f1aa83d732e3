/*
 * Drives the social SDK through chains of callbacks. Waking leads to Init and app activation;
 * Login leads through LoginCallback to a profile query, whose answer FBcallback stores in the
 * shared FBName and FBImage. ShareLink needs that profile: without a name it sets call_share and
 * logs in, and FBcallback resumes the share once the profile is in. The SDK must be set before the
 * component wakes.
 */
#include "services/facebook_integrate.h"

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/util/base64.h"
#include "services/services_settings.h"

namespace Kivo::NativePlugin {
namespace {

/// The member `key` of a JSON object; null when it is missing or `object` is no object.
const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
  // The check comes before the lookup so that unexpected JSON gives null instead of an exception.
  // The result points into `object` and is valid as long as that is.
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

/// An operation of the component as an SDK callback. Callbacks may arrive
/// after the component is gone (the hub destroyed at the end of a run); the
/// weak reference keeps them from reaching it.
template <class... A>
auto Callback(FacebookIntegrate* self, void (FacebookIntegrate::*operation)(A...)) {
  // The parameter types are taken from the operation's own signature, so references stay
  // references. The component is looked up at the moment of the call, not when the callback is
  // made.
  return [ref = engine::Ref<FacebookIntegrate>(self), operation](A... args) {
    if (FacebookIntegrate* live = ref.Get()) (live->*operation)(args...);
  };
}

}  // namespace

const engine::TypeInfo& FacebookIntegrate::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<FacebookIntegrate>("Kivo.NativePlugin.FacebookIntegrate")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Init", &FacebookIntegrate::Init)
                                           .Operation("InitCallback", &FacebookIntegrate::InitCallback)
                                           .Operation("Login", &FacebookIntegrate::Login)
                                           .Operation("LogOut", &FacebookIntegrate::LogOut)
                                           .Operation("ShareLink", &FacebookIntegrate::ShareLink)
                                           .Operation("FeedShare", &FacebookIntegrate::FeedShare)
                                           .Operation("AppInvite", &FacebookIntegrate::AppInvite)
                                           .Field("linkAndroid", &FacebookIntegrate::linkAndroid)
                                           .Field("linkIOS", &FacebookIntegrate::linkIOS)
                                           .Field("linkPicture", &FacebookIntegrate::linkPicture)
                                           .Field("linkAppFb", &FacebookIntegrate::linkAppFb)
                                           .Field("call_share", &FacebookIntegrate::call_share);
  return info;
}

FacebookIntegrate::FacebookIntegrate() {
  const ServicesSettings defaults;
  linkAndroid = defaults.linkAndroid;
  linkIOS = defaults.linkIOS;
  linkPicture = defaults.linkPicture;
  linkAppFb = defaults.linkAppFb;
}

void FacebookIntegrate::Init() {
  if (!sdk) {
    engine::Log::Error("Failed to Initialize the Facebook SDK");
    return;
  }
  // An SDK that is already running needs no second Init, but the app is still activated for this
  // start.
  if (sdk->IsInitialized()) {
    sdk->ActivateApp();
    return;
  }
  sdk->Init(Callback(this, &FacebookIntegrate::InitCallback), Callback(this, &FacebookIntegrate::OnHideGame));
}

void FacebookIntegrate::InitCallback() {
  // The callback's arrival alone does not prove success, so the SDK is asked again.
  if (sdk && sdk->IsInitialized()) sdk->ActivateApp();
  else engine::Log::Error("Failed to Initialize the Facebook SDK");
}

// Init has to pass a visibility callback; the component does nothing when it comes.
void FacebookIntegrate::OnHideGame(bool) {}

void FacebookIntegrate::Login() {
  if (!sdk) return;
  sdk->LogInWithReadPermissions({"public_profile", "email"}, Callback(this, &FacebookIntegrate::LoginCallback));
}

// The result passed in is not used; the SDK's own login state decides. The pointer needs no check
// here, because Login has already returned when there is no SDK.
void FacebookIntegrate::LoginCallback(const LoginResult&) {
  if (!sdk->IsLoggedIn()) {
    engine::Log::Info("User cancelled login");
    return;
  }
  // The token is used just for the log, so the profile is queried even when none is returned.
  if (auto token = sdk->CurrentAccessToken()) {
    engine::Log::Info(token->UserId);
    for (const std::string& permission : token->Permissions) engine::Log::Info(permission);
  }
  sdk->API(const_profileQuery, HttpMethod::GET, Callback(this, &FacebookIntegrate::FBcallback));
}

// Both shared values are written together at the end, after the name and picture address have been
// found. An error or an incomplete answer returns earlier and leaves the previous profile
// untouched.
void FacebookIntegrate::FBcallback(const GraphResult* result) {
  if (!result) return;
  if (!result->Error.empty()) {
    engine::Log::Error(result->Error);
    return;
  }
  engine::Log::Error(result->RawResult);
  const nlohmann::json* firstName = Member(result->ResultDictionary, "first_name");
  if (!firstName || !firstName->is_string()) return;
  engine::Log::Error(firstName->get<std::string>());
  const nlohmann::json* picture = Member(result->ResultDictionary, "picture");
  // Walks picture, data, url one level at a time; a missing level makes the following ones null,
  // so a single check at the end covers them all.
  const nlohmann::json* data = picture ? Member(*picture, "data") : nullptr;
  const nlohmann::json* url = data ? Member(*data, "url") : nullptr;
  if (!url || !url->is_string()) return;
  const std::string address = url->get<std::string>();
  engine::Log::Error("ORIG_URL=" + address);
  // Encodes the text of the address, not the picture: "abc" would become "YWJj".
  FBImage = engine::Base64Encode(address);
  FBName = firstName->get<std::string>();
  // Must follow the assignment of FBName, since ShareLink would otherwise see an empty name and
  // log in again.
  if (call_share) ShareLink();
}

void FacebookIntegrate::LogOut() {
  if (sdk) sdk->LogOut();
}

void FacebookIntegrate::ShareLink() {
  // An empty name means that no profile has been fetched yet. The share is put off, and this
  // method is entered again from FBcallback.
  if (FBName.empty()) {
    call_share = true;
    Login();
    return;
  }
  // Cleared before the share goes out, so that a later profile fetch does not repeat it.
  call_share = false;
  const auto content = ParseAbsoluteLink(linkAndroid);
  const auto photo = ParseAbsoluteLink(linkPicture);
  // Both links must parse as absolute; otherwise nothing is sent and no callback follows.
  if (!sdk || !content || !photo) return;
  sdk->ShareLink(*content, "", "", *photo, Callback(this, &FacebookIntegrate::ShareLinkCallBack));
}

// The same share as ShareLink, including the login when no profile is there.
void FacebookIntegrate::FeedShare() { ShareLink(); }

// Needs no profile, so unlike a share it does not start a login.
void FacebookIntegrate::AppInvite() {
  const auto app = ParseAbsoluteLink(linkAppFb);
  const auto preview = ParseAbsoluteLink(linkPicture);
  if (!sdk || !app || !preview) return;
  sdk->AppInvite(*app, *preview, Callback(this, &FacebookIntegrate::AppInviteCallBack));
}

// The outcome of a share or invitation changes nothing in the component.
void FacebookIntegrate::ShareLinkCallBack(const ShareResult&) {}
void FacebookIntegrate::FeedShareCallBack(const ShareResult&) {}
void FacebookIntegrate::AppInviteCallBack(const ShareResult&) {}

}  // namespace Kivo::NativePlugin
