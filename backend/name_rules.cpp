/*
 * Decodes and encodes UTF-8 and decides whether a player's name is acceptable. ForEachCodePoint is
 * the one strict reader: DecodeUtf8 collects what it yields, and IsUtf8 keeps only its verdict, so
 * the two cannot disagree. IsValidName decodes first and then applies the length, hidden-character
 * and blank rules to whole code points. Nothing here keeps state between calls.
 */
#include "backend/name_rules.h"

#include <algorithm>

namespace backend {

namespace {

/// Calls `each` with every code point of well-formed UTF-8, in order; false,
/// having stopped, at the first byte that is not.
template <class Each>
bool ForEachCodePoint(std::string_view text, Each&& each) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length;
    char32_t cp, minimum;
    // The lead byte gives the length and the top bits of the value. The minimum is the smallest
    // value that needs that length, so a longer spelling can be refused: c0 80 decodes to 0, which
    // is below 0x80.
    if (lead < 0x80) length = 1, cp = lead, minimum = 0;
    else if ((lead & 0xe0) == 0xc0) length = 2, cp = lead & 0x1f, minimum = 0x80;
    else if ((lead & 0xf0) == 0xe0) length = 3, cp = lead & 0x0f, minimum = 0x800;
    else if ((lead & 0xf8) == 0xf0) length = 4, cp = lead & 0x07, minimum = 0x10000;
    else return false;
    // Checked before the loop below, which would otherwise read past the end of a truncated
    // sequence.
    if (i + length > text.size()) return false;
    for (size_t j = 1; j < length; ++j) {
      const auto c = static_cast<unsigned char>(text[i + j]);
      if ((c & 0xc0) != 0x80) return false;
      // Each continuation byte adds six bits: e2 82 ac goes from 0x2 to 0x82 to 0x20ac.
      cp = cp << 6 | (c & 0x3f);
    }
    if (cp < minimum || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    each(cp);
    i += length;
  }
  return true;
}

}  // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string out;
  // The byte count is an upper bound, since each code point takes at least one byte.
  out.reserve(text.size());
  if (!ForEachCodePoint(text, [&out](char32_t cp) { out.push_back(cp); })) return std::nullopt;
  return out;
}

bool IsUtf8(std::string_view text) {
  return ForEachCodePoint(text, [](char32_t) {});
}

// The caller must pass a valid code point, as nothing is checked here. For example, 0xe9 becomes
// c3 a9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xc0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xe0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else {
    out.push_back(static_cast<char>(0xf0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  }
}

// Tab to carriage return count as blank here and as hidden below, so they are refused in a name
// even beside visible letters.
bool IsBlank(char32_t c) {
  return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a) ||
         c == 0x202f || c == 0x205f || c == 0x3000;
}

bool IsHiddenOrControl(char32_t c) {
  return c < 0x20 || (c >= 0x7f && c <= 0x9f)    // C0, DEL, C1
         || c == 0xad                             // soft hyphen
         || c == 0x34f                            // combining grapheme joiner
         || c == 0x61c                            // Arabic letter mark
         || c == 0x115f || c == 0x1160            // Hangul fillers
         || c == 0x17b4 || c == 0x17b5            // Khmer invisible vowels
         || c == 0x180e                           // Mongolian vowel separator
         || (c >= 0x200b && c <= 0x200f)          // zero widths, direction marks
         || (c >= 0x2028 && c <= 0x202e)          // separators, embeddings, overrides
         || (c >= 0x2060 && c <= 0x206f)          // word joiner, invisible operators, isolates
         || c == 0x3164 || c == 0xffa0            // Hangul fillers
         || c == 0xfeff                           // byte-order mark
         || (c >= 0xfff0 && c <= 0xfffb)          // specials, interlinear annotation
         || (c >= 0x1bca0 && c <= 0x1bca3)        // shorthand format controls
         || (c >= 0x1d173 && c <= 0x1d17a)        // musical format controls
         || (c >= 0xe0000 && c <= 0xe007f);       // tag characters
}

bool IsValidName(std::string_view name) {
  const std::optional<std::u32string> characters = DecodeUtf8(name);
  // Length is counted in code points, not bytes: twenty characters of four bytes each pass, while
  // a letter with a separate combining accent counts as two.
  if (!characters || characters->empty() || characters->size() > kMaxNameCharacters) return false;
  if (std::any_of(characters->begin(), characters->end(), IsHiddenOrControl)) return false;
  return !std::all_of(characters->begin(), characters->end(), IsBlank);
}

}  // namespace backend
