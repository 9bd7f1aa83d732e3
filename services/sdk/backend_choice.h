// Which backend the game talks to, from the "backend" entry of the
// services' settings: "embedded"
// (the default: the backend in-process on a SQLite file in the player's data
// directory) or "http://host:port" / "https://host:port" (a lanecutter-server).
// The chosen SDK is handed to the scene, where the online services find it
// as scene.Service<sdk::BackendSdk>().
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "services/sdk/backend_sdk.h"

namespace engine {
class PreferenceStore;
class Scene;
class WebRequests;
}  // namespace engine

namespace sdk {

inline constexpr const char* kEmbeddedBackend = "embedded";

/// The SDK for a setting. An address that is neither "embedded" nor a plain
/// http(s) origin, or an embedded store that cannot be opened, is logged as
/// an error; the game then plays on with the in-process backend (or, when
/// even that fails, with none: null). The in-process backend settles its
/// frames when the web requests do (headless runs).
std::unique_ptr<BackendSdk> MakeBackendSdk(const std::string& setting, const std::filesystem::path& dataDirectory,
                                           engine::WebRequests& web, engine::PreferenceStore& prefs);

/// The in-process backend on the SQLite file `store`; null, with an error
/// line, when it cannot start or this build has none (the web page's). With
/// `settle` its frames wait for its calls (see EmbeddedBackend).
std::unique_ptr<BackendSdk> MakeEmbeddedBackend(const std::filesystem::path& store, engine::PreferenceStore& prefs,
                                                bool settle = false);

/// Hands an SDK to a scene for as long as it lives: provided as a service
/// and stepped as a frame system.
class ProvidedBackend {
 public:
  ProvidedBackend(engine::Scene& scene, std::unique_ptr<BackendSdk> sdk);
  ~ProvidedBackend();
  ProvidedBackend(const ProvidedBackend&) = delete;
  ProvidedBackend& operator=(const ProvidedBackend&) = delete;

  BackendSdk* get() const { return sdk_.get(); }

 private:
  engine::Scene& scene_;
  std::unique_ptr<BackendSdk> sdk_;
};

}  // namespace sdk
