// The player's settings of sound and touch, kept in the preferences: the
// settings panel writes them, the mixer and the platform's vibration read
// them. "MusicVolume" and "EffectsVolume" are ints from 0 to 100 (default
// 100), "Vibration" an int, 1 = on (default 1). Reduced motion has its own
// header, motion_preference.h. A stored value out of range is logged once
// and read as the default.
#pragma once

#include "engine/io/preference_store.h"

inline constexpr const char* kMusicVolumeKey = "MusicVolume";
inline constexpr const char* kEffectsVolumeKey = "EffectsVolume";
inline constexpr const char* kVibrationKey = "Vibration";
inline constexpr int kFullVolume = 100;

/// The stored volume under `key`, 0..100.
inline int StoredVolume(const engine::PreferenceStore& prefs, const char* key) {
  return prefs.GetIntWithin(key, 0, kFullVolume, kFullVolume);
}
