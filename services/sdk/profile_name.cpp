/*
 * Turns the typed bytes into code points, trims white space at both ends, tests length and
 * printability, and encodes what remains as UTF-8 again. Counting code points rather than bytes
 * lets 20 three-byte characters, 60 bytes in all, pass the limit. The first test that fails picks
 * the hint.
 */
#include "services/sdk/profile_name.h"

#include <optional>
#include <vector>

namespace Kivo::NativePlugin {
namespace {

/// The code points of well-formed UTF-8 (no overlongs, surrogates or values
/// beyond U+10FFFF); nothing for anything else.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    size_t len = 0;
    // The lead byte gives the sequence length, its own payload bits and the smallest value that
    // length may hold. For E2 82 AC, cp starts at 0x2, becomes 0x82 and ends as 0x20AC, which is
    // above the minimum of 0x800.
    char32_t cp = 0, min = 0;
    if (b0 < 0x80) { len = 1; cp = b0; }
    else if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
    else return std::nullopt;
    // A sequence cut short by the end of the text is refused here, before the loop below could
    // read past it.
    if (i + len > s.size()) return std::nullopt;
    for (size_t k = 1; k < len; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (b & 0x3F);
    }
    // C0 80 decodes to 0, which is below the two-byte minimum of 0x80, so the longer spelling of a
    // short character is refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    out.push_back(cp);
    i += len;
  }
  return out;
}

bool IsSpace(char32_t c) {
  return c == U' ' || (c >= U'\t' && c <= U'\r') || c == U'\u00A0' || c == U'\u1680' ||
         (c >= U'\u2000' && c <= U'\u200A') || c == U'\u202F' || c == U'\u205F' || c == U'\u3000';
}

/// Control characters, line and paragraph separators and the invisible
/// formatting marks (zero widths, direction overrides, byte-order mark).
bool IsUnprintable(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
         (c >= 0xFFF0 && c <= 0xFFFF) || (c >= 0xE0000 && c <= 0xE007F);
}

// Expects a code point that DecodeUtf8 has accepted; surrogates and values out of range are not
// checked again.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

ProfileNameCheck CheckProfileName(std::string_view typed) {
  const auto decoded = DecodeUtf8(typed);
  if (!decoded) return {"", "Letters, digits and symbols only"};
  const std::vector<char32_t>& cps = *decoded;
  size_t begin = 0, end = cps.size();
  while (begin < end && IsSpace(cps[begin])) ++begin;
  while (end > begin && IsSpace(cps[end - 1])) --end;
  if (begin == end) return {"", "Type your name"};
  if (end - begin > kProfileNameMaxLength) return {"", "At most 20 characters"};
  std::string name;
  for (size_t i = begin; i < end; ++i) {
    // This runs after trimming, so a tab at either end is simply dropped, while one inside the
    // name refuses it.
    if (IsUnprintable(cps[i])) return {"", "Letters, digits and symbols only"};
    AppendUtf8(name, cps[i]);
  }
  return {name, ""};
}

}  // namespace Kivo::NativePlugin
