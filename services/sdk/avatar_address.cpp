/*
 * Builds the address of a numbered avatar picture and turns such an address back into its number.
 * A backend setting that parses as an absolute link gives a picture on that server, any other one
 * a file: address under the asset root.
 */
#include "services/sdk/avatar_address.h"

#include <cctype>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/io/asset_root.h"
#include "services/sdk/social_sdk.h"

namespace Kivo::NativePlugin {
namespace {

constexpr const char* kEmbedded = "embedded";

/// A path as the path part of a file: address, every byte outside the
/// unreserved set (and '/') percent-encoded.
std::string FileAddress(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (char c : path.string()) {
    // std::isalnum is undefined for negative values, and the nibbles below need 0 to 255. A space
    // (0x20) becomes "%20".
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 0xF]);
    }
  }
  return out;
}

}  // namespace

std::string AvatarAddress(int index, const std::string& backend) {
  const std::string file = std::to_string(index) + ".png";
  if (backend != kEmbedded && ParseAbsoluteLink(backend)) {
    std::string base = backend;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/v1/avatars/" + file;
  }
  return FileAddress(std::filesystem::absolute(engine::AssetRoot() / "avatars" / file));
}

int AvatarIndexOf(const std::string& address, const std::string& backend) {
  // Rebuilds every candidate and compares the exact text, so an address made for another backend
  // gives -1.
  for (int i = 0; i < kAvatarCount; ++i)
    if (AvatarAddress(i, backend) == address) return i;
  return -1;
}

}  // namespace Kivo::NativePlugin
