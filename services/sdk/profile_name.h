// The rules of a local profile's name: the backend's name rule
// (backend/name_rules.h) applied to what was typed, trimmed of spaces at
// either end. Hidden and control characters are refused, not stripped, and
// each refusal has a short hint for the dialog.
#pragma once

#include <string>
#include <string_view>

#include "backend/name_rules.h"

namespace Kivo::NativePlugin {

struct ProfileNameCheck {
  /// The trimmed name when it is valid; empty otherwise.
  std::string name;
  /// Why it is not valid, as a short hint for the dialog; empty when valid.
  std::string hint;
  bool ok() const { return hint.empty(); }
};

inline constexpr size_t kProfileNameMaxLength = backend::kMaxNameCharacters;

ProfileNameCheck CheckProfileName(std::string_view typed);

}  // namespace Kivo::NativePlugin
