// The runtime's services whose implementation depends on the platform the
// game is built for: the desktop's in desktop_platform.cpp, the browser's in
// web_platform.cpp (the build compiles one of them, which also holds
// Runtime::RunWindowed, the frame loop).
#pragma once

#include <filesystem>
#include <memory>

#include "engine/io/preference_store.h"
#include "engine/platform/link_opener.h"

namespace engine {

/// Opens links where the player sees them: the desktop's browser, a new tab.
std::unique_ptr<LinkOpener> MakePlatformLinkOpener();
/// The player's preferences kept in `directory`, as durably as the platform allows.
PreferenceStore OpenPlatformPreferences(const std::filesystem::path& directory);
/// Files under the player's data directory were written outside the
/// preference store (a database of the program's own): makes them as
/// durable as the preferences. The desktop's are once written and synced;
/// the browser's are copied to its persistent storage.
void PersistDataFiles();

}  // namespace engine
