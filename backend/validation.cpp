/*
 * Turns request bodies, image addresses and the count parameter into checked values or a 400
 * error. ParseBody yields the JSON object that CheckDeviceAuth and CheckEvent take apart field by
 * field; both stop at the first broken rule, so a caller gets either a complete value or one
 * message. CheckEvent hands the image to IsValidImage and decodes the replay itself, and both ways
 * lead through DecodeBase64. Nothing here keeps state between calls.
 */
#include "backend/validation.h"

#include "backend/public_host.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace backend {
namespace {

ApiError Bad(std::string message) { return {400, std::move(message)}; }

/// Decodes canonical standard Base64 (padding required, zero pad bits).
std::optional<std::string> DecodeBase64(std::string_view text) {
  // Whole groups of four also keep the look at the second last character below within bounds.
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  const size_t pad = text.back() != '=' ? 0 : text[text.size() - 2] == '=' ? 2 : 1;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int v[4];
    for (int j = 0; j < 4; ++j) {
      const bool padded = last && j >= 4 - static_cast<int>(pad);
      v[j] = padded ? 0 : value(text[i + j]);
      if (v[j] < 0) return std::nullopt;  // also '=' anywhere but the end
    }
    // Four 6-bit values make 24 bits, or three bytes. "TQ==" gives 0x4D0000: one byte, 'M', and
    // zeros below it. "TR==" gives 0x4D1000, whose stray bit gets it refused, so no two texts
    // decode to the same bytes.
    const uint32_t n = uint32_t(v[0]) << 18 | uint32_t(v[1]) << 12 | uint32_t(v[2]) << 6 | uint32_t(v[3]);
    out += static_cast<char>(n >> 16);
    if (!last || pad < 2) out += static_cast<char>(n >> 8 & 0xff);
    if (!last || pad < 1) out += static_cast<char>(n & 0xff);
    // Canonical: the bits the padding leaves out must be zero.
    if (last && ((pad == 1 && (n & 0xff)) || (pad == 2 && (n & 0xffff)))) return std::nullopt;
  }
  return out;
}

}  // namespace

std::string Base64(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t v = 0;
    // The cast keeps bytes from 0x80 up from being sign-extended over the others. Missing bytes
    // count as zero, which gives the zero pad bits DecodeBase64 insists on.
    for (size_t j = 0; j < 3; ++j) v = v << 8 | (j < n ? static_cast<unsigned char>(bytes[i + j]) : 0u);
    // n bytes need n + 1 characters, and '=' fills the rest: the single byte "M" becomes "TQ==".
    for (size_t j = 0; j < 4; ++j) out += j <= n ? kAlphabet[v >> (18 - 6 * j) & 63] : '=';
  }
  return out;
}

namespace {

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Giving both ends makes std::equal compare the lengths too, so a mere prefix does not match.
bool EqualNoCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

/// A port as it stands in an address: 1 to 5 digits, at most 65535.
bool IsPort(std::string_view text) {
  unsigned port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // The number must reach the end of the text, so "80x" is refused; the length limit refuses
  // "000080" although its value would fit.
  return !text.empty() && text.size() <= 5 && error == std::errc() && end == text.data() + text.size() &&
         std::isdigit(static_cast<unsigned char>(text[0])) && port <= 65535;
}

// The pointer leads into `object` and is good only while that lives unchanged.
const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

/// A text member, or the error naming it.
Checked<std::string> TextMember(const nlohmann::json& object, const char* key) {
  const nlohmann::json* member = Member(object, key);
  if (!member) return Bad(std::string("missing field '") + key + "'");
  if (!member->is_string()) return Bad(std::string("field '") + key + "' must be a string");
  return member->get<std::string>();
}

}  // namespace

bool IsValidDeviceId(std::string_view id) {
  if (id.size() < 16 || id.size() > 64) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

bool IsValidImage(std::string_view base64, ImageAddresses allowed, std::string_view ownHost) {
  // Bounds the work before decoding: (2048 + 2) / 3 * 4 = 2732 characters. Those can still hold
  // 2049 bytes, so the decoded size is checked again.
  if (base64.size() > (kMaxImageAddressBytes + 2) / 3 * 4) return false;
  const std::optional<std::string> address = DecodeBase64(base64);
  if (!address || address->size() > kMaxImageAddressBytes) return false;
  // Printable ASCII only: an address carries no spaces or raw bytes.
  if (!std::all_of(address->begin(), address->end(), [](char c) { return c > 0x20 && c < 0x7f; })) return false;
  // The prefix is 8 characters long, so something must follow it. A file address has no host and
  // returns before the host rules.
  if (allowed == ImageAddresses::WebAndFiles && StartsWithNoCase(*address, "file:///")) return address->size() > 8;
  const size_t start = StartsWithNoCase(*address, "https://") ? 8 : StartsWithNoCase(*address, "http://") ? 7 : 0;
  if (start == 0) return false;
  const std::string_view rest = std::string_view(*address).substr(start);
  // Everything up to the path, query or fragment: "host:8080/a?b" gives "host:8080". Without any
  // of these, find_first_of returns npos and substr takes the whole rest.
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // No user part: "http://example.org@10.0.0.1/" is only a trick.
  if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
  // Compared with its port and ahead of the public host rule, so the server's own address passes
  // even when it is not public.
  if (!ownHost.empty() && EqualNoCase(authority, ownHost)) return true;
  // The host, and the port when there is one.
  const size_t colon = authority.rfind(':');
  // A bracketed IPv6 host has colons of its own: a ']' after the last colon means that colon
  // belongs to the host and no port follows.
  const bool hasPort = colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos;
  const std::string_view host = hasPort ? authority.substr(0, colon) : authority;
  if (hasPort && !IsPort(authority.substr(colon + 1))) return false;
  return IsPublicHost(host);
}

Checked<nlohmann::json> ParseBody(std::string_view body) {
  // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
  nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
  if (parsed.is_discarded()) return Bad("the body is not valid JSON");
  if (!parsed.is_object()) return Bad("the body must be a JSON object");
  return parsed;
}

Checked<DeviceAuth> CheckDeviceAuth(const nlohmann::json& body) {
  // Checked again because a caller may pass JSON that did not come through ParseBody.
  if (!body.is_object()) return Bad("the body must be a JSON object");
  auto deviceId = TextMember(body, "deviceId");
  if (auto* e = std::get_if<ApiError>(&deviceId)) return *e;
  auto displayName = TextMember(body, "displayName");
  if (auto* e = std::get_if<ApiError>(&displayName)) return *e;
  DeviceAuth auth{std::get<std::string>(std::move(deviceId)), std::get<std::string>(std::move(displayName))};
  if (!IsValidDeviceId(auth.deviceId)) return Bad("deviceId must be 16 to 64 characters of A-Z, a-z, 0-9 and '-'");
  if (!IsValidName(auth.displayName)) return Bad("displayName must be 1 to 20 printable characters");
  return auth;
}

Checked<ScoreSubmission> CheckEvent(const nlohmann::json& body, ImageAddresses images, std::string_view ownHost) {
  if (!body.is_object()) return Bad("the body must be a JSON object");
  auto key = TextMember(body, "eventKey");
  if (auto* e = std::get_if<ApiError>(&key)) return *e;
  if (std::get<std::string>(key) != kSubmitScoreEvent) return Bad("unknown eventKey");
  const nlohmann::json* attributes = Member(body, "attributes");
  if (!attributes) return Bad("missing field 'attributes'");
  if (!attributes->is_object()) return Bad("field 'attributes' must be an object");

  ScoreSubmission submission;
  const nlohmann::json* score = Member(*attributes, "SCORE");
  if (!score) return Bad("missing attribute 'SCORE'");
  // Refuses 5.0 as well, and integers too big for 64 bits, since the parser stores both as
  // floating point.
  if (!score->is_number_integer()) return Bad("attribute 'SCORE' must be an integer");
  // The parser stores non-negative numbers as unsigned. Comparing those unsigned keeps a value
  // above the int64_t range from turning negative in the conversion.
  if (score->is_number_unsigned() ? score->get<uint64_t>() > uint64_t(kMaxScore)
                                  : (score->get<int64_t>() < 0 || score->get<int64_t>() > kMaxScore))
    return Bad("attribute 'SCORE' must be from 0 to 100000000");
  submission.score = score->get<int64_t>();

  auto name = TextMember(*attributes, "NAME");
  if (auto* e = std::get_if<ApiError>(&name)) return *e;
  submission.name = std::get<std::string>(std::move(name));
  if (!IsValidName(submission.name)) return Bad("attribute 'NAME' must be 1 to 20 printable characters");
  auto image = TextMember(*attributes, "IMAGE");
  if (auto* e = std::get_if<ApiError>(&image)) return *e;
  submission.image = std::get<std::string>(std::move(image));
  if (!IsValidImage(submission.image, images, ownHost))
    return Bad("attribute 'IMAGE' must be Base64 of an http or https address of at most 2048 bytes on a public host");
  if (const nlohmann::json* replay = Member(*attributes, "REPLAY")) {
    // Null when the member is not a string; `bytes` then stays empty and the error below is
    // returned.
    const auto* text = replay->get_ptr<const std::string*>();
    std::optional<std::string> bytes;
    if (text && text->size() <= (kMaxReplayBytes + 2) / 3 * 4) bytes = DecodeBase64(*text);
    // An empty replay is refused, so an empty `submission.replay` can only mean that none was
    // posted.
    if (!bytes || bytes->empty() || bytes->size() > kMaxReplayBytes)
      return Bad("attribute 'REPLAY' must be Base64 of a replay of at most 98304 bytes");
    submission.replay = std::move(*bytes);
  }
  return submission;
}

Checked<int> CheckCount(std::optional<std::string_view> count) {
  if (!count) return kDefaultLeaderboardCount;
  int value = 0;
  const char* end = count->data() + count->size();
  const auto [ptr, ec] = std::from_chars(count->data(), end, value);
  // A huge count is still a count: it is capped like any above the maximum.
  if (ec == std::errc::result_out_of_range && ptr == end && count->front() != '-') return kMaxLeaderboardCount;
  // Empty text, "+5" and "10x" end here, as do 0 and negative numbers; 250 passes and is capped to
  // 100.
  if (ec != std::errc() || ptr != end || value < 1) return Bad("count must be a whole number from 1");
  return std::min(value, kMaxLeaderboardCount);
}

}  // namespace backend
