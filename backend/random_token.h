// Secrets and identifiers from the operating system's random source: session
// tokens (256 bits) and user ids (128 bits). Nothing here is predictable from
// earlier values, so a token cannot be guessed from another one.
#pragma once

#include <string>

namespace backend {

/// 32 random bytes as unpadded Base64url (43 characters). Throws
/// std::runtime_error when the system has no randomness to give.
std::string NewSessionToken();
/// 16 random bytes as 32 lowercase hexadecimal digits.
std::string NewUserId();

}  // namespace backend
