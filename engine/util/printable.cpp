/*
 * Copies printable ASCII through and writes other bytes as hexadecimal escapes, up to a length
 * limit.
 */
#include "engine/util/printable.h"

#include <cstdio>

namespace engine {

std::string Printable(std::string_view text, size_t maxLength) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Checked before each byte, so an escape begun at 99 of 100 ends at 103, before the dots.
    if (out.size() >= maxLength) {
      out += "...";
      break;
    }
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7f) {
      out += static_cast<char>(byte);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    }
  }
  return out;
}

}  // namespace engine
