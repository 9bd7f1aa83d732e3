// The runtime owns the scene and the services that outlive scene loads (the
// preference store, packed resources, physics, audio, web requests, links,
// the application), provides them to the scene and steps it one frame at a
// time. Headless runs step with a fixed frame time, play no sound and open
// no links (they are recorded instead).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/audio/audio_system.h"
#include "engine/io/preference_store.h"
#include "engine/io/resources.h"
#include "engine/io/web_requests.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/application.h"
#include "engine/platform/link_opener.h"
#include "engine/scene/scene.h"

namespace engine {

struct RuntimeOptions {
  uint64_t seed = 1;
  /// Where the preference file lives; empty keeps preferences in memory.
  std::optional<std::filesystem::path> dataDirectory;
  /// No sound device and no browser: silent audio, recorded links.
  bool headless = false;
};

class Runtime {
 public:
  explicit Runtime(const RuntimeOptions& options);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Scene& scene() { return *scene_; }
  PreferenceStore& prefs() { return prefs_; }
  Resources& resources() { return resources_; }
  PhysicsWorld& physics() { return physics_; }
  AudioSystem& audio() { return *audio_; }
  WebRequests& web() { return web_; }
  LinkOpener& links() { return *links_; }
  Application& application() { return application_; }

  /// Builds the scene's content (the game's scene, or a test's).
  void Load(const Scene::Builder& builder) { scene_->Load(builder); }
  /// One frame of `unscaledSeconds` real time.
  void Step(float unscaledSeconds) { scene_->Step(unscaledSeconds); }
  /// `frames` frames of `frameTime` seconds each, or fewer if the game quits.
  void RunHeadless(int64_t frames, float frameTime);

 private:
  // Declared before the scene: its components reach these while they are destroyed.
  PreferenceStore prefs_;
  Resources resources_;
  PhysicsWorld physics_;
  std::unique_ptr<AudioSystem> audio_;
  WebRequests web_;
  std::unique_ptr<LinkOpener> links_;
  Application application_;
  std::unique_ptr<Scene> scene_;
};

}  // namespace engine
