/*
 * Emits, moves and draws short-lived particles. Update passes the frame's time to Simulate, which
 * first ages and moves the living particles, then, while playing, adds new ones from bursts, time
 * and distance through EmitOne. Draw turns what is left into quads. Play resets the emission
 * state, and the particles themselves live on independently of it.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"

namespace engine {
namespace {

std::shared_ptr<Sprite> SoftDot() {
  constexpr int kSize = 32;
  auto texture = Texture::Create(kSize, kSize, "particle");
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Sampling at pixel centres keeps the dot symmetric: columns 0 and 31 give -0.96875 and
      // 0.96875.
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float a = Clamp(1 - d, 0.0f, 1.0f);
      // The square root keeps the dot fuller towards its rim: at distance 0.75 the alpha is 0.5
      // rather than 0.25. Beyond distance 1, in the corners, it is 0.
      texture->SetPixel(x, y, Color::White().WithAlpha(std::sqrt(a)));
    }
  texture->Apply();
  return Sprite::Whole(texture, kSize);
}

}  // namespace

Color Gradient::Evaluate(float t) const {
  if (keys.empty()) return Color::White();
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      return Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
    }
  return keys.back().color;
}

const TypeInfo& ParticleSystem::Type() {
  static const TypeInfo info = TypeInfo::Describe<ParticleSystem>("engine.ParticleSystem")
                                   .Base(Behaviour::Type())
                                   .Operation("Play", &ParticleSystem::Play)
                                   .Operation("Stop", &ParticleSystem::Stop)
                                   .Operation("Clear", &ParticleSystem::Clear);
  return info;
}

void ParticleSystem::OnValidate() { ReserveBursts(); }

void ParticleSystem::OnEnable() {
  ReserveBursts();  // for one configured after it was built
  if (playOnAwake) Play();
}

void ParticleSystem::ReserveBursts() {
  // Room for the bursts of one cycle up front, as the object is made, rather
  // than growing in the frames it plays (pooled effects are enabled again
  // and again; the room stays).
  if (particles_.capacity() != 0) return;
  size_t bursted = 0;
  for (const Burst& b : bursts) bursted += static_cast<size_t>(std::max(b.count, 0));
  // Bursts of 10 and 20 with maxParticles 25 reserve 25. Particles emitted by rate are not counted
  // here.
  particles_.reserve(std::min(bursted, static_cast<size_t>(std::max(maxParticles, 0))));
}

void ParticleSystem::Play() {
  playing_ = true;
  time_ = 0;
  emitCarry_ = 0;
  // Forgetting the last position keeps a move made before this start from emitting a trail.
  hasLastPosition_ = false;
}

// Living particles still move and age out after this, since Simulate checks playing_ only after
// updating them.
void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Update() {
  // Particles only show: a scene that draws nothing (headless, a server
  // re-running a recorded game) saves their work.
  if (!scene().drawn()) return;
  const Time& t = scene().time();
  Simulate(useUnscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

Vec2 ParticleSystem::EmitterPosition() const { return transform().position().xy(); }

void ParticleSystem::EmitOne(Vec2 at) {
  // At the limit new particles are dropped; living ones are never replaced.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Random& random = scene().effectsRandom();
  auto draw = [&](const MinMaxCurve& c) { return c.min == c.max ? c.min : random.Range(c.min, c.max); };
  Particle p;
  const bool world = simulationSpace == SimulationSpace::World;
  // In world space the emitter's turn and position are fixed into the particle at birth. In local
  // space Draw applies the transform, so adding them here would count them twice.
  const float turn = world ? transform().eulerAngles().z : 0;
  const float spread = shapeAngle > 0 ? random.Range(-shapeAngle, shapeAngle) : 0;
  const Vec2 direction = Vec2{0, 1}.Rotated(turn + spread);
  Vec2 offset;
  if (shapeRadius > 0) {
    // The square root spreads particles evenly over the disc: a quarter of its area lies within
    // half the radius, and a value of 0.25 gives just that half.
    const float r = shapeRadius * std::sqrt(random.Value());
    offset = Vec2{r, 0}.Rotated(random.Range(0.0f, 360.0f));
  }
  p.position = (world ? at : Vec2{}) + offset;
  p.velocity = direction * draw(startSpeed);
  // The minimum keeps the division by lifetime in Draw finite.
  p.lifetime = std::max(draw(startLifetime), 0.001f);
  p.size = draw(startSize);
  p.rotation = draw(startRotation);
  p.angularVelocity = draw(angularVelocity);
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne(EmitterPosition());
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  const Vec2 gravity{0, -9.81f * gravityModifier * dt};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }
  // Expired particles go before emission, which frees room under maxParticles for this frame's new
  // ones.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;

  const float from = time_;
  time_ += dt;
  // The end is cut at duration so that bursts timed at or after it do not fire.
  FireBursts(from, std::min(time_, duration));
  emitCarry_ += rateOverTime * dt;
  const Vec2 here = EmitterPosition();
  Vec2 start = here;
  if (rateOverDistance > 0) {
    if (hasLastPosition_) {
      emitCarry_ += (here - lastPosition_).Length() * rateOverDistance;
      start = lastPosition_;
    }
    lastPosition_ = here;
    hasLastPosition_ = true;
  }
  // The fraction carries over: a rate of 50 and steps of 0.05 give 2.5, so 2 particles now and 3
  // in the next frame.
  const int whole = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(whole);
  // The particles of one frame are spread along the stretch the emitter
  // covered in it, so a fast trail is a line rather than a row of beads.
  for (int i = 1; i <= whole; ++i) EmitOne(Lerp(start, here, static_cast<float>(i) / static_cast<float>(whole)));

  if (time_ >= duration) {
    if (loop && duration > 0) {
      // With duration 2, a step of 0.3 from 1.9 reaches 2.2 and wraps to 0.2; the bursts before
      // 0.2 then fire in this same frame.
      time_ = std::fmod(time_, duration);
      FireBursts(0, time_);
    } else {
      playing_ = false;
    }
  }
}

// The span includes its start but not its end: with frames 0.1 to 0.2 and 0.2 to 0.3, a burst at
// 0.2 belongs to the second.
void ParticleSystem::FireBursts(float from, float to) {
  for (const Burst& b : bursts)
    if (b.time >= from && (b.time < to || (b.time == 0 && from == 0))) Emit(b.count);
}

void ParticleSystem::Draw(WorldDrawContext& context) {
  if (!sprite) sprite = SoftDot();
  const Affine2D space =
      simulationSpace == SimulationSpace::World ? context.view : context.view * transform().LocalToWorld();
  const Rect uv = sprite->uv();
  const bool fading = !colorOverLifetime.keys.empty();
  for (const Particle& p : particles_) {
    // Simulate has removed particles that reached their lifetime, so life stays below 1. At life
    // 0.5, a size of 2 with endSizeFactor 0.5 is drawn at 1.5.
    const float life = p.age / p.lifetime;
    const float size = p.size * Lerp(1.0f, endSizeFactor, life);
    const Affine2D m = space * Affine2D::Placement(p.position, p.rotation, {size, size});
    const Color color = fading ? p.color * colorOverLifetime.Evaluate(life) : p.color;
    context.sink.Draw(*sprite->texture, MapRect(m, -0.5f, -0.5f, 0.5f, 0.5f), uv, color);
  }
}

}  // namespace engine
