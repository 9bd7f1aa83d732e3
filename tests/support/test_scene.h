// A scene with an in-memory preference store, for tests of components. It
// carries a physics world and silent audio on the scene's clock, so ray
// casts and "is the sound still playing" work as in a headless game.
#pragma once

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/io/preference_store.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace testing_support {

struct TestScene {
  engine::PreferenceStore prefs;
  engine::PhysicsWorld physics;  // outlives the scene's colliders
  engine::AudioSystem audio{
      std::make_unique<engine::SilentAudioBackend>([this] { return scene.time().unscaledTime(); })};
  engine::Scene scene{prefs, 1};

  TestScene() {
    scene.Provide(&physics);
    scene.Provide(&audio);
    scene.AddSystem(physics);
  }

  /// Steps `frames` frames of `dt` seconds.
  void Run(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) scene.Step(dt);
  }
  /// Steps frames until `seconds` of unscaled time have passed.
  void RunSeconds(float seconds, float dt = 1.0f / 60.0f) { Run(static_cast<int>(seconds / dt + 0.5f), dt); }
};

}  // namespace testing_support
