// The rules of a local profile's name: 1 to 20 characters after trimming,
// printable, in any script. Names end up on other players' leaderboards, so
// control and invisible formatting characters are refused, not stripped.
#pragma once

#include <string>
#include <string_view>

namespace Kivo::NativePlugin {

struct ProfileNameCheck {
  /// The trimmed name when it is valid; empty otherwise.
  std::string name;
  /// Why it is not valid, as a short hint for the dialog; empty when valid.
  std::string hint;
  bool ok() const { return hint.empty(); }
};

inline constexpr size_t kProfileNameMaxLength = 20;

ProfileNameCheck CheckProfileName(std::string_view typed);

}  // namespace Kivo::NativePlugin
