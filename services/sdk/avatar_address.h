// Where the local profile's avatar pictures are, as addresses other
// players' games can download: the game backend serves them over http
// ("<backend>/v1/avatars/<n>.png"); with the embedded backend they are the
// packed pictures themselves (a file: address).
#pragma once

#include <string>

namespace Kivo::NativePlugin {

inline constexpr int kAvatarCount = 4;

/// The address of avatar `index` (0 .. kAvatarCount - 1) for the game
/// backend of the services' settings ("embedded" or its http(s) address).
std::string AvatarAddress(int index, const std::string& backend);

/// The avatar whose address (for that backend) this is, or -1.
int AvatarIndexOf(const std::string& address, const std::string& backend);

}  // namespace Kivo::NativePlugin
