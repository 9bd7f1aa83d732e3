#include "engine/runtime/runtime.h"

#include "engine/io/sqlite_prefs.h"

namespace engine {

Runtime::Runtime(const RuntimeOptions& options)
    : prefs_(options.dataDirectory ? SqlitePrefs::Open(*options.dataDirectory) : PreferenceStore()),
      scene_(std::make_unique<Scene>(prefs_, options.seed)) {}

void Runtime::RunHeadless(int64_t frames, float frameTime) {
  for (int64_t i = 0; i < frames; ++i) Step(frameTime);
}

}  // namespace engine
