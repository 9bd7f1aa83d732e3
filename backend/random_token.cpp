/*
 * Draws bytes from getentropy through RandomBytes and writes them as text, six bits a character
 * for session tokens and four bits for user ids.
 */
#include "backend/random_token.h"

#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace backend {
namespace {

/// getentropy: the kernel's random source on Linux, the browser's
/// crypto.getRandomValues in the web build. It gives at most 256 bytes a call.
std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  for (size_t got = 0; got < count;) {
    const size_t chunk = std::min<size_t>(count - got, 256);
    if (getentropy(bytes.data() + got, chunk) != 0) {
      // An interrupted call leaves `got` as it was, so the same chunk is asked for again.
      if (errno == EINTR) continue;
      throw std::runtime_error("the system's random source failed");
    }
    got += chunk;
  }
  return bytes;
}

}  // namespace

std::string NewSessionToken() {
  static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  const std::string bytes = RandomBytes(32);
  std::string out;
  uint32_t buffer = 0;
  int bits = 0;
  for (unsigned char c : bytes) {
    // Bits already written fall off the top of `buffer`; at most 12 low bits are still unread
    // here.
    buffer = buffer << 8 | c;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kAlphabet[(buffer >> bits) & 63];
    }
  }
  // 32 bytes are 256 bits: 42 characters take 252, and the last 4 get two zero bits to make the
  // 43rd.
  if (bits > 0) out += kAlphabet[(buffer << (6 - bits)) & 63];
  return out;
}

std::string NewUserId() {
  static const char* const kHex = "0123456789abcdef";
  std::string out;
  for (unsigned char c : RandomBytes(16)) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

}  // namespace backend
