// Builds without the in-process backend (the web page, which has no worker
// threads for it): the leaderboard needs an http backend there.
#include "engine/core/log.h"
#include "services/sdk/backend_choice.h"

namespace sdk {

std::unique_ptr<BackendSdk> MakeEmbeddedBackend(const std::filesystem::path& /*store*/,
                                                engine::PreferenceStore& /*prefs*/) {
  engine::Log::Warning(
      "This build has no embedded backend: set \"backend\" to an http(s) address for the leaderboard; "
      "playing without a leaderboard");
  return nullptr;
}

}  // namespace sdk
