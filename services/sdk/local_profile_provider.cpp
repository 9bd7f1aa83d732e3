/*
 * Answers login, identity and sharing calls from a profile kept as JSON text in the preference
 * store. Callers' callbacks go through pending_, which Update empties, so none runs inside the
 * call that asked for it; a login first waits in waitingLogins_ until the dialog has decided. Two
 * stored entries work together: the current profile, deleted at logout, and the map from names to
 * ids, which outlives it and gives a returning name its old id.
 */
#include "services/sdk/local_profile_provider.h"

#include "engine/core/log.h"
#include "engine/core/reflection_json.h"
#include "engine/io/preference_store.h"
#include "engine/platform/text_services.h"
#include "engine/scene/scene.h"
#include "engine/util/guid.h"
#include "services/screen_notice.h"
#include "services/social_login.h"
#include "services/sdk/avatar_address.h"
#include "services/sdk/login_dialog.h"
#include "services/sdk/profile_name.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& LocalProfileProvider::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<LocalProfileProvider>("Kivo.NativePlugin.LocalProfileProvider")
          .Base(engine::Behaviour::Type())
          .Field("backend", &LocalProfileProvider::backend);
  return info;
}

void LocalProfileProvider::Update() {
  // Callbacks may start further calls, which queue for the next frame.
  std::vector<std::function<void()>> due;
  // The swap leaves the loop a vector of its own, so a callback that posts cannot invalidate the
  // iteration.
  due.swap(pending_);
  for (auto& callback : due) callback();
}

void LocalProfileProvider::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
  // A repeated Init does nothing, and its callback is dropped, not queued.
  if (initPending_ || initialized_) return;
  initPending_ = true;
  Post([this, onInitComplete = std::move(onInitComplete)] {
    // The flags change before the callback runs, so IsInitialized() is already true inside it.
    initialized_ = true;
    initPending_ = false;
    if (onInitComplete) onInitComplete();
  });
}

std::optional<LocalProfileProvider::Profile> LocalProfileProvider::Remembered() const {
  const engine::PreferenceStore& prefs = scene().prefs();
  if (!prefs.HasKey(const_keyProfile)) return std::nullopt;
  std::string text = prefs.GetString(const_keyProfile);
  // Comparing the text notices a change whoever wrote it, so no writer has to reset the cache. A
  // damaged text is cached as no profile and is not parsed again each frame either.
  if (text != rememberedText_) {
    remembered_ = Parsed(text);
    rememberedText_ = std::move(text);
  }
  return remembered_;
}

std::optional<LocalProfileProvider::Profile> LocalProfileProvider::Parsed(const std::string& text) {
  const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
  // A damaged entry is no profile: the next login asks again and replaces it.
  if (!stored.is_object()) return std::nullopt;
  const auto id = stored.find("id"), name = stored.find("name"), avatar = stored.find("avatar");
  // Each iterator is compared with end() before it is read, and each type is checked before get(),
  // which throws on a mismatch. An avatar stored as 2.0 is refused, since it is not an integer in
  // JSON.
  if (id == stored.end() || !id->is_string() || id->get<std::string>().empty() || name == stored.end() ||
      !name->is_string() || avatar == stored.end() || !avatar->is_number_integer())
    return std::nullopt;
  // The stored name must pass the same check as a typed one, and the profile takes the name the
  // check returns.
  const ProfileNameCheck check = CheckProfileName(name->get<std::string>());
  const int index = avatar->get<int>();
  if (!check.ok() || index < 0 || index >= kAvatarCount) return std::nullopt;
  return Profile{id->get<std::string>(), check.name, index};
}

bool LocalProfileProvider::IsLoggedIn() const { return Remembered().has_value(); }

void LocalProfileProvider::LogInWithReadPermissions(const std::vector<std::string>&,
                                                    std::function<void(const LoginResult&)> callback) {
  if (Remembered()) {
    Post([callback = std::move(callback)] { callback(LoginResult{}); });
    return;
  }
  LoginDialog* d = dialog.Get();
  if (!d) {
    engine::Log::Error("Local profile: there is no login dialog to ask for a name");
    Post([callback = std::move(callback)] { callback(LoginResult{true, "no login dialog"}); });
    return;
  }
  // Logins started while the dialog is up all end with its answer.
  waitingLogins_.push_back(std::move(callback));
  // An open dialog ignores this call and keeps its first callback, which is enough: three logins
  // make one dialog, one decision and three answers. The callback holds a Ref and not `this`,
  // because the provider may be gone when the dialog decides.
  d->Open([self = engine::Ref<LocalProfileProvider>(this)](const std::optional<ProfileChoice>& choice) {
    if (LocalProfileProvider* live = self.Get()) live->Decided(choice);
  });
}

void LocalProfileProvider::Decided(const std::optional<ProfileChoice>& choice) {
  if (choice) {
    // Drawn whether it is used or not, so that the game's random draws that
    // follow are the same either way.
    std::string id = engine::Guid::NewGuid(scene().random()).ToString();
    const nlohmann::json known = KnownIds();
    // An entry that is missing, empty or no string leaves the fresh id in use. A name's first
    // login thus gets a new id, and the same name after a logout finds that id here.
    if (const auto earlier = known.find(choice->name);
        earlier != known.end() && earlier->is_string() && !earlier->get<std::string>().empty())
      id = earlier->get<std::string>();
    const Profile profile{id, choice->name, choice->avatar};
    const nlohmann::json stored = {{"id", profile.id}, {"name", profile.name}, {"avatar", profile.avatar}};
    // Held to the end of the block so that the profile and its entry in the id map belong to one
    // transaction.
    auto both = scene().prefs().BeginTransaction();
    scene().prefs().SetString(const_keyProfile, stored.dump());
    RememberId(profile);
  }
  const LoginResult result{!choice, ""};
  // Post only queues, so no caller can start another login and change waitingLogins_ during this
  // loop. A cancelled dialog sets the first field of the result and gives no error text.
  for (auto& callback : waitingLogins_) Post([callback = std::move(callback), result] { callback(result); });
  waitingLogins_.clear();
}

std::optional<AccessToken> LocalProfileProvider::CurrentAccessToken() const {
  const auto profile = Remembered();
  if (!profile) return std::nullopt;
  // The profile's id is the token's first field, and the permissions are this fixed pair, since
  // the login ignores the list it is given.
  return AccessToken{profile->id, {"public_profile", "email"}};
}

void LocalProfileProvider::API(const std::string& query, HttpMethod method,
                               std::function<void(const GraphResult*)> callback) {
  GraphResult result;
  const auto profile = Remembered();
  if (!profile) {
    result.Error = "Not logged in";
  } else if (query != SocialLogin::const_profileQuery || method != HttpMethod::GET) {
    result.Error = "Unsupported query: " + query;
  } else {
    // Pairs that begin with a string become object members, so the avatar's address is found under
    // picture, data, url. The whole name also serves as first_name.
    result.ResultDictionary = {
        {"id", profile->id},
        {"first_name", profile->name},
        {"name", profile->name},
        {"picture", {{"data", {{"url", AvatarAddress(profile->avatar, backend)}, {"width", 512}, {"height", 512}}}}}};
    result.RawResult = result.ResultDictionary.dump();
  }
  // Errors come the same way, so the callback's pointer is not null. It points into the queued
  // lambda and ends with it: a receiver that needs the result later must copy it.
  Post([callback = std::move(callback), result = std::move(result)] { callback(&result); });
}

bool LocalProfileProvider::CopyLink(const std::string& text) {
  engine::TextServices* platform = scene().Service<engine::TextServices>();
  // Without a text service the copy counts as failed, and the player still gets a notice.
  const bool copied = platform && platform->SetClipboardText(text);
  if (!copied) engine::Log::Error("Local profile: the link could not be copied to the clipboard");
  if (ScreenNotice* n = note.Get()) n->Show(copied ? const_noteCopied : "Could not copy the link");
  return copied;
}

void LocalProfileProvider::ShareLink(const AbsoluteLink& contentURL, const std::string&, const std::string&,
                                     const AbsoluteLink& photoURL, std::function<void(const ShareResult&)> callback) {
  // Counted before the copy, so a share whose copy fails counts too; invitations are not counted.
  ++shares_;
  // The page's link comes first and the picture's on a second line; the title and description are
  // not used.
  const bool copied = CopyLink(contentURL.text + "\n" + photoURL.text);
  Post([callback = std::move(callback), copied] { callback(ShareResult{false, copied ? "" : "clipboard unavailable"}); });
}

void LocalProfileProvider::AppInvite(const AbsoluteLink& appLinkUrl, const AbsoluteLink& previewImageUrl,
                                     std::function<void(const ShareResult&)> callback) {
  const bool copied = CopyLink(appLinkUrl.text + "\n" + previewImageUrl.text);
  Post([callback = std::move(callback), copied] { callback(ShareResult{false, copied ? "" : "clipboard unavailable"}); });
}

nlohmann::json LocalProfileProvider::KnownIds() const {
  nlohmann::json known = nlohmann::json::parse(scene().prefs().GetString(const_keyProfileIds), nullptr, false);
  return known.is_object() ? known : nlohmann::json::object();
}

void LocalProfileProvider::RememberId(const Profile& profile) {
  nlohmann::json known = KnownIds();
  // An unchanged pair is not written again, which spares the store a write at each login of a
  // known name.
  if (const auto it = known.find(profile.name); it != known.end() && *it == profile.id) return;
  known[profile.name] = profile.id;
  scene().prefs().SetString(const_keyProfileIds, known.dump());
}

void LocalProfileProvider::LogOut() {
  // A profile remembered from before names had ids kept is remembered now.
  auto both = scene().prefs().BeginTransaction();
  // This has to come before the deletion, because Remembered() reads the key that is about to go.
  if (const auto profile = Remembered()) RememberId(*profile);
  scene().prefs().DeleteKey(const_keyProfile);
}

}  // namespace Kivo::NativePlugin
