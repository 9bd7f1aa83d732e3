// This installation's device id for the backend: made once from the
// system's random source and kept in the preference store, so the backend
// knows the same player in every run.
#pragma once

#include <string>

namespace engine {
class PreferenceStore;
}

namespace sdk {

inline constexpr const char* kDeviceIdKey = "BackendDeviceId";

/// The stored id; a missing or malformed one is replaced by a new one.
std::string DeviceId(engine::PreferenceStore& prefs);

}  // namespace sdk
