#include "services/sdk/device_id.h"

#include <random>

#include "engine/io/preference_store.h"
#include "backend/validation.h"

namespace sdk {

std::string DeviceId(engine::PreferenceStore& prefs) {
  std::string id = prefs.GetString(kDeviceIdKey);
  if (backend::IsValidDeviceId(id)) return id;
  // Not the scene's seeded generator: every installation must differ.
  std::random_device os;
  static const char* const kHex = "0123456789abcdef";
  id = "lc-";
  for (int i = 0; i < 32; ++i) id += kHex[os() & 15];
  prefs.SetString(kDeviceIdKey, id);
  return id;
}

}  // namespace sdk
