/*
 * Finds or makes the id that names this installation to the backend, and derives the ids of its
 * local profiles. DeviceId and SeededDeviceId share StoredOrNew and differ only in where new
 * digits come from. ProfileDeviceId stores nothing: the same two inputs give the same id again.
 */
#include "services/sdk/device_id.h"

#include <functional>
#include <random>

#include "backend/sha256.h"
#include "backend/validation.h"
#include "engine/io/preference_store.h"

namespace sdk {
namespace {

/// "lc-" and 32 hex digits.
std::string StoredOrNew(engine::PreferenceStore& prefs, const std::function<std::string()>& hexDigits) {
  std::string id = prefs.GetString(kDeviceIdKey);
  // A valid stored id wins, so a later run with another seed keeps the first id.
  if (backend::IsValidDeviceId(id)) return id;
  id = "lc-" + hexDigits();
  prefs.SetString(kDeviceIdKey, id);
  return id;
}

}  // namespace

std::string DeviceId(engine::PreferenceStore& prefs) {
  return StoredOrNew(prefs, [] {
    // Not the scene's seeded generator: every installation must differ.
    std::random_device os;
    static const char* const kHex = "0123456789abcdef";
    std::string digits;
    // Each draw keeps its low 4 bits, one hex digit, so 32 digits carry 128 bits.
    for (int i = 0; i < 32; ++i) digits += kHex[os() & 15];
    return digits;
  });
}

std::string SeededDeviceId(engine::PreferenceStore& prefs, uint64_t seed) {
  return StoredOrNew(prefs, [seed] {
    return backend::Sha256Hex("lanecutter headless device " + std::to_string(seed)).substr(0, 32);
  });
}

std::string ProfileDeviceId(const std::string& deviceId, const std::string& profileId) {
  if (profileId.empty()) return deviceId;
  // 52 characters: within the backend's device id rule.
  return "lcp-" + backend::Sha256Hex("lanecutter profile device 1\n" + deviceId + "\n" + profileId).substr(0, 48);
}

}  // namespace sdk
