/*
 * Checks a link's text before a backend sees it, then launches and records it. OpenURL asks
 * LinkRefusal for a reason, and an empty one lets the link through. The checks narrow step by
 * step: length, characters, scheme, then host.
 */
#include "engine/platform/link_opener.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr size_t kMaxLinkLength = 4096;

bool HostChar(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '%'; }

}  // namespace

std::string LinkRefusal(std::string_view url) {
  if (url.empty()) return "the link is empty";
  if (url.size() > kMaxLinkLength) return "the link is longer than " + std::to_string(kMaxLinkLength) + " characters";
  // Spaces and control characters must be percent-encoded in a link; raw
  // ones mean the text is not one.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; }))
    return "the link holds spaces or control characters";
  const auto colon = url.find("://");
  if (colon == std::string_view::npos) return "the link has no scheme";
  std::string scheme(url.substr(0, colon));
  // Schemes ignore case, so HTTPS is accepted like https.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https") return "only http and https links are opened, not " + scheme;
  std::string_view authority = url.substr(colon + 3);
  // The authority ends at the first of these, so an '@' or ':' in a path or query is not read as
  // part of the host.
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // Login details end at the last '@': user:pw@host:80 leaves host:80.
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  std::string_view host = authority;
  // Brackets are handled first because the address itself holds colons: [::1]:80 gives ::1, where
  // a cut at the first colon would leave only the bracket.
  if (!host.empty() && host.front() == '[') {  // IPv6 literal
    const auto close = host.find(']');
    if (close == std::string_view::npos) return "the link's host is malformed";
    host = host.substr(1, close - 1);
    if (host.empty() || !std::all_of(host.begin(), host.end(), [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; }))
      return "the link's host is malformed";
  } else {
    // Drops the port: host:80 becomes host, while :80 alone leaves nothing and is refused.
    host = host.substr(0, host.find(':'));
    if (host.empty()) return "the link has no host";
    if (!std::all_of(host.begin(), host.end(), HostChar)) return "the link's host is malformed";
  }
  return {};
}

bool LinkOpener::OpenURL(std::string_view url) {
  if (const std::string refusal = LinkRefusal(url); !refusal.empty()) {
    Log::Error("Link not opened (" + refusal + "): " + std::string(url.substr(0, 200)));
    return false;
  }
  std::string link(url);
  if (!Launch(link)) return false;
  // Reached only after a successful launch, so failed links stay out of the list.
  opened_.push_back(std::move(link));
  return true;
}

}  // namespace engine
