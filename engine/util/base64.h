// Base64 of RFC 4648 (section 4: the standard alphabet, '=' padding, no line
// breaks). Decoding refuses anything else instead of guessing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string Base64Encode(std::string_view bytes);
/// The bytes, or nothing when `text` is not canonical Base64 (wrong length,
/// a character outside the alphabet, misplaced padding, non-zero pad bits).
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine
