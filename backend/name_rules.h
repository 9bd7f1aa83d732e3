// What a player's name may hold, one rule for the backend's checks and the
// game's login dialog alike. Names end up on other players' leaderboards, so
// a name must show something: control characters, invisible formatting marks
// (zero widths, soft hyphen, byte-order mark, tag characters, fillers) and
// the marks that change the direction of the text around them are refused,
// and a name of nothing but spaces is no name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace backend {

inline constexpr size_t kMaxNameCharacters = 20;

/// The code points of well-formed UTF-8 (no overlong forms, surrogates or
/// values past U+10FFFF); nothing for anything else.
std::optional<std::u32string> DecodeUtf8(std::string_view text);
/// Whether `text` is well-formed UTF-8, as DecodeUtf8 reads it, without decoding it.
bool IsUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t c);

/// Spaces of any width, which show as a gap.
bool IsBlank(char32_t c);
/// Controls, line and paragraph separators, invisible formatting marks and
/// direction controls: characters a name never holds.
bool IsHiddenOrControl(char32_t c);

/// 1 to 20 characters, none hidden or control, at least one not blank.
bool IsValidName(std::string_view name);

}  // namespace backend
