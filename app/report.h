// The JSON report of a run, written at its end with --report. Keys never
// change meaning once they exist; later features add keys.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/runtime/runtime.h"

nlohmann::json BuildReport(engine::Runtime& runtime, int64_t frames);
