/*
 * Checks link text with plain string searches and cuts the origin out of it; LinkOrigin searches
 * for the slashes only after ParseAbsoluteLink has accepted the text.
 */
#include "services/sdk/social_sdk.h"

#include <algorithm>
#include <cctype>

namespace Kivo::NativePlugin {

std::optional<AbsoluteLink> ParseAbsoluteLink(const std::string& text) {
  constexpr size_t kMaxLength = 2048;
  if (text.empty() || text.size() > kMaxLength) return std::nullopt;
  const bool unsafe = std::any_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters
    // without this cast.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
  });
  if (unsafe) return std::nullopt;
  std::string lower = text.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  size_t rest = 0;
  if (lower.rfind("https://", 0) == 0) rest = 8;
  else if (lower.rfind("http://", 0) == 0) rest = 7;
  else return std::nullopt;
  // The host runs to the first '/', '?' or '#' and must not be empty.
  const size_t hostEnd = text.find_first_of("/?#", rest);
  const std::string host = text.substr(rest, hostEnd == std::string::npos ? std::string::npos : hostEnd - rest);
  if (host.empty() || host.front() == '@' || host.front() == ':') return std::nullopt;
  return AbsoluteLink{text};
}

std::string LinkOrigin(const std::string& text) {
  if (!ParseAbsoluteLink(text)) return {};
  std::string origin = text.substr(0, text.find_first_of("/?#", text.find("//") + 2));
  std::transform(origin.begin(), origin.end(), origin.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return origin;
}

}  // namespace Kivo::NativePlugin
