// Reads the online services' settings once at start: the built-in values,
// then data/services.json of the packed resources (read and checked like the
// tuning files: a missing or wrong key keeps its built-in value and adds one
// error), then the player's override file, which may set any subset of the
// keys. An override that is not valid JSON, names an unknown key or holds a
// wrong value is one error line and is ignored as a whole; a missing one is
// normal and says nothing. The keys are described in
// services/services_settings.h.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/services_settings.h"

namespace content {

/// `overrideFile`: the player's services.json, or none (tests' scenes).
Kivo::NativePlugin::ServicesSettings LoadServicesSettings(const std::optional<std::filesystem::path>& overrideFile,
                                                          std::vector<std::string>& errors);

}  // namespace content
