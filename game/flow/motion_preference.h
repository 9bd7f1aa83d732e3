// The player's wish for less motion (preference "ReducedMotion", int, 1 =
// on; the settings panel writes it): no camera shake, no flashing and no big
// bursts. Effects read it as they start, so a change applies at once.
#pragma once

#include "engine/io/preference_store.h"

inline constexpr const char* kReducedMotionKey = "ReducedMotion";

inline bool ReducedMotion(const engine::PreferenceStore& prefs) { return prefs.GetInt(kReducedMotionKey, 0) == 1; }
