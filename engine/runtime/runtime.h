// The runtime owns the scene and the services that outlive scene loads (the
// preference store, the engine's frame systems), and steps the scene one
// frame at a time. Headless runs step with a fixed frame time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/io/preference_store.h"
#include "engine/scene/scene.h"

namespace engine {

struct RuntimeOptions {
  uint64_t seed = 1;
  /// Where the preference file lives; empty keeps preferences in memory.
  std::optional<std::filesystem::path> dataDirectory;
};

class Runtime {
 public:
  explicit Runtime(const RuntimeOptions& options);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Scene& scene() { return *scene_; }
  PreferenceStore& prefs() { return prefs_; }

  /// Builds the scene's content (the game's scene, or a test's).
  void Load(const Scene::Builder& builder) { scene_->Load(builder); }
  /// One frame of `unscaledSeconds` real time.
  void Step(float unscaledSeconds) { scene_->Step(unscaledSeconds); }
  /// `frames` frames of `frameTime` seconds each.
  void RunHeadless(int64_t frames, float frameTime);

 private:
  PreferenceStore prefs_;
  std::unique_ptr<Scene> scene_;
};

}  // namespace engine
