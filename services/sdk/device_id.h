// This installation's device id for the backend: made once and kept in the
// preference store, so the backend knows the same player in every run. An
// installation draws it from the system's random source; a headless run on a
// data directory without one makes it from the run's seed instead, so that
// the same arguments on a fresh data directory are the same device, whose
// logged-in games (bound to their player) play the same, and give the same
// report on any machine. Two headless players of one server therefore need
// different seeds (or data directories that already hold their ids). The
// device's other local profiles have ids of their own, made from it
// (services/online_profile.h).
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class PreferenceStore;
}

namespace sdk {

inline constexpr const char* kDeviceIdKey = "BackendDeviceId";

/// The stored id; a missing or malformed one is replaced by a new one drawn
/// from the system's random source.
std::string DeviceId(engine::PreferenceStore& prefs);
/// The stored id; a missing or malformed one is replaced by one made from
/// `seed` (headless runs).
std::string SeededDeviceId(engine::PreferenceStore& prefs, uint64_t seed);

/// The id the backend knows local profile `profileId` of device `deviceId`
/// by; the device's own id for an empty `profileId`. Made one way from
/// both, so it is as secret as the device id and names no profile.
std::string ProfileDeviceId(const std::string& deviceId, const std::string& profileId);

}  // namespace sdk
