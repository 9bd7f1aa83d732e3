// SHA-256, so that session tokens are kept only as digests: a copy of the
// database does not hand out working tokens.
#pragma once

#include <string>
#include <string_view>

namespace backend {

/// The SHA-256 digest of `bytes` as 64 lowercase hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace backend
