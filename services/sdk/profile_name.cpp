/*
 * Decodes the typed bytes to code points, narrows an index range past the blanks at both ends,
 * then checks that range and encodes it back to UTF-8.
 */
#include "services/sdk/profile_name.h"

#include "backend/name_rules.h"

namespace Kivo::NativePlugin {

ProfileNameCheck CheckProfileName(std::string_view typed) {
  const auto decoded = backend::DecodeUtf8(typed);
  if (!decoded) return {"", "Letters, digits and symbols only"};
  const std::u32string& cps = *decoded;
  size_t begin = 0, end = cps.size();
  while (begin < end && backend::IsBlank(cps[begin])) ++begin;
  while (end > begin && backend::IsBlank(cps[end - 1])) --end;
  if (begin == end) return {"", "Type your name"};
  // Counted in code points after trimming, so outer blanks and multi-byte letters do not use up
  // the limit.
  if (end - begin > kProfileNameMaxLength) return {"", "At most 20 characters"};
  std::string name;
  for (size_t i = begin; i < end; ++i) {
    if (backend::IsHiddenOrControl(cps[i])) return {"", "Letters, digits and symbols only"};
    backend::AppendUtf8(name, cps[i]);
  }
  return {name, ""};
}

}  // namespace Kivo::NativePlugin
