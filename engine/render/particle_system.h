// Particle effects: splashes, explosions, the trail behind a moving
// object. Particles are emitted at a rate per second, per world unit the
// emitter travels (trails) and in timed bursts, from a cone around the
// object's up direction; each starts with a colour, lifetime, speed, size
// and rotation drawn from ranges, falls by gravity, turns, and takes its
// colour over lifetime from a gradient. Simulation in local space moves the
// particles with their object; in world space they stay where they were
// emitted, which is what makes a trail. Random draws come from the scene's
// generator, so a seeded run replays the same particles.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

/// A value drawn uniformly between two bounds (equal bounds: a constant).
struct MinMaxCurve {
  float min = 0, max = 0;
  MinMaxCurve() = default;
  MinMaxCurve(float constant) : min(constant), max(constant) {}
  MinMaxCurve(float lo, float hi) : min(lo), max(hi) {}
  /// The upper bound, which is the value of a constant.
  float constant() const { return max; }
};

/// Colour keys at times 0..1; between keys the colour is interpolated.
struct Gradient {
  struct Key {
    float time;
    Color color;
  };
  std::vector<Key> keys;
  Color Evaluate(float t) const;
};

class ParticleSystem : public Behaviour, public WorldDrawable {
  ENGINE_REFLECTED
 public:
  enum class SimulationSpace { Local, World };
  struct Burst {
    float time = 0;
    int count = 10;
  };
  struct Particle {
    Vec2 position;   // in the simulation space
    Vec2 velocity;
    float rotation = 0, angularVelocity = 0;
    float size = 1;
    float age = 0, lifetime = 1;
    Color color;
  };

  // Main.
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  MinMaxCurve startLifetime{1};
  MinMaxCurve startSpeed{5};
  MinMaxCurve startSize{0.2f};
  MinMaxCurve startRotation{0};
  Color startColor = Color::White();
  /// Multiples of 9.81 world units per second squared, downwards.
  float gravityModifier = 0;
  /// Degrees per second.
  MinMaxCurve angularVelocity{0};
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  bool useUnscaledTime = false;
  // Emission.
  float rateOverTime = 10;
  float rateOverDistance = 0;
  std::vector<Burst> bursts;
  // Shape: half the cone's opening in degrees (180: every direction), and
  // the radius of the disc particles start in.
  float shapeAngle = 25;
  float shapeRadius = 0;
  /// Multiplies the start colour over each particle's life; empty means white.
  Gradient colorOverLifetime;
  /// Size at the end of life relative to the start size (linear in between).
  float endSizeFactor = 1;
  /// The particle picture; a soft round dot when not set.
  std::shared_ptr<Sprite> sprite;

  void Play();
  /// Stops emitting; live particles finish their lives.
  void Stop();
  /// Removes every live particle.
  void Clear();
  /// Emits `count` particles now.
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  /// Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }

  /// Advances the simulation by `dt` seconds (Update does this every frame).
  void Simulate(float dt);

  bool IsVisible() const override { return enabled() && !particles_.empty(); }
  void Draw(WorldDrawContext& context) override;

 protected:
  void OnValidate() override;
  void OnEnable() override;
  void Update() override;

 private:
  /// `at`: where a world-space particle starts (a local one starts at the emitter).
  void EmitOne(Vec2 at);
  /// Bursts timed in [from, to) of the current cycle.
  void FireBursts(float from, float to);
  Vec2 EmitterPosition() const;
  void ReserveBursts();

  bool playing_ = false;
  float time_ = 0;
  float emitCarry_ = 0;
  bool hasLastPosition_ = false;
  Vec2 lastPosition_;
  std::vector<Particle> particles_;
};

}  // namespace engine
