// The social network as the social login component sees it: initialisation,
// app activation, login with read permissions, the access token, profile
// queries, link sharing, app invitations and logout. Every callback is
// delivered once, on the main thread in the frame loop, never inside the
// call that started it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Kivo::NativePlugin {

/// A link that passed the absolute http(s) check.
struct AbsoluteLink {
  std::string text;
};

/// The link, when it is an absolute http or https address with a host and
/// without spaces or control characters; nothing otherwise.
std::optional<AbsoluteLink> ParseAbsoluteLink(const std::string& text);

/// Where an absolute http(s) link leads: its scheme and authority, in lower
/// case ("http://127.0.0.1:8080"); empty for anything else.
std::string LinkOrigin(const std::string& text);

struct AccessToken {
  std::string UserId;
  std::vector<std::string> Permissions;
};

/// The end of a login; the component looks only at whether someone is
/// logged in afterwards, the rest is there for the log.
struct LoginResult {
  bool Cancelled = false;
  std::string Error;
};

/// The answer of a profile query: an error text (empty on success), the
/// raw answer and the answer parsed (nested objects as objects).
struct GraphResult {
  std::string Error;
  std::string RawResult;
  nlohmann::json ResultDictionary;
};

/// The end of a share or an invitation dialog.
struct ShareResult {
  bool Cancelled = false;
  std::string Error;
};

enum class HttpMethod { GET, POST };

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;

  virtual bool IsInitialized() const = 0;
  /// Calls `onInitComplete` once when initialisation ends, succeeded or not.
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) = 0;
  virtual void ActivateApp() = 0;
  virtual bool IsLoggedIn() const = 0;
  /// Calls `callback` once when the player has decided.
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const LoginResult&)> callback) = 0;
  /// The logged-in user's token; nothing while nobody is logged in.
  virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
  /// Calls `callback` once; a null result means the query produced none.
  virtual void API(const std::string& query, HttpMethod method,
                   std::function<void(const GraphResult*)> callback) = 0;
  virtual void ShareLink(const AbsoluteLink& contentURL, const std::string& contentTitle,
                         const std::string& contentDescription, const AbsoluteLink& photoURL,
                         std::function<void(const ShareResult&)> callback) = 0;
  virtual void AppInvite(const AbsoluteLink& appLinkUrl, const AbsoluteLink& previewImageUrl,
                         std::function<void(const ShareResult&)> callback) = 0;
  virtual void LogOut() = 0;
};

}  // namespace Kivo::NativePlugin
