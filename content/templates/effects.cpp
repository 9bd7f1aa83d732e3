/*
 * Registers the templates of the short-lived effects with the scene's content. Each Make function
 * fetches its sprites, sounds and clips once and captures them in the builder it registers, so
 * every object built from a template shares them. The splash and the call-outs get their particles
 * from AddBurst, while the trail sets up its own. Call-out and added-time clips end in a DeSpawn
 * event, and their roots carry a DeSpawnObject. MakeEffectTemplates runs them all and hands the
 * templates out together.
 */
#include "content/templates/effects.h"

#include "content/art_library.h"
#include "content/combo_callout.h"
#include "content/penalty_flight.h"
#include "content/scene_content.h"
#include "content/world_kit.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/scene.h"
#include "game/effects/add_time_effect.h"
#include "game/effects/particle_crush.h"
#include "game/pool/de_spawn_object.h"
#include "game/player/slash.h"

namespace content {

namespace {

using engine::AnimatedProperty;
using engine::Color;

/// Longer than the longest jump between the lanes.
constexpr float kTrailLife = 0.55f;

// Sets up a system that fires once, `count` particles at time 0, and does not start by itself. The
// caller must turn on playOnAwake or give the system to something that plays it.
engine::ParticleSystem& AddBurst(engine::SceneObject& object, std::shared_ptr<engine::Sprite> sprite, int count,
                                 engine::MinMaxCurve speed, engine::MinMaxCurve size, engine::MinMaxCurve life,
                                 int order) {
  auto& p = object.AddComponent<engine::ParticleSystem>();
  p.sprite = std::move(sprite);
  p.loop = false;
  p.playOnAwake = false;
  p.duration = 0.1f;
  // No steady stream: the particles come from the single burst below.
  p.rateOverTime = 0;
  p.bursts = {{0, count}};
  p.shapeAngle = 180;
  p.startSpeed = speed;
  p.startSize = size;
  p.startLifetime = life;
  p.startRotation = {0, 360};
  // Particles already out stay where they are in the world if the object moves.
  p.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
  // White leaves the particle's own colour alone. The fade takes the last 30% of a life, so a
  // particle living 0.8 s starts to fade at 0.56 s.
  p.colorOverLifetime.keys = {{0, Color::White()}, {0.7f, Color::White()}, {1, Color::White().WithAlpha(0)}};
  p.sortingLayerName = kLayerForeground;
  p.sortingOrder = order;
  return p;
}

const engine::ObjectTemplate* MakeSplash(SceneContent& content, const ArtLibrary& art) {
  auto droplet = art.Sprite("sprites/effects/splash.png");
  std::vector<std::shared_ptr<engine::AudioClip>> crunches;
  for (const char* name : {"crunch_0", "crunch_1", "crunch_2"}) crunches.push_back(art.Clip(name));
  return content.Add({"Splash", [droplet, crunches](engine::SceneObject& root) {
    // Order 12 puts the droplets over the blobs at 11. The droplets fall and shrink, while the
    // blobs get no gravity here and grow.
    auto& drops = AddBurst(root, droplet, 16, {2.5f, 5.5f}, {0.12f, 0.3f}, {0.45f, 0.8f}, 12);
    drops.gravityModifier = 0.7f;
    drops.endSizeFactor = 0.4f;
    engine::SceneObject& blobs = Child(root, "blobs");
    auto& stains = AddBurst(blobs, droplet, 6, {0.4f, 1.4f}, {0.45f, 0.7f}, {0.3f, 0.5f}, 11);
    stains.endSizeFactor = 1.4f;
    auto& crush = root.AddComponent<ParticleCrush>();
    // Neither burst starts by itself, so ParticleCrush is given both, along with the crunch clips
    // and the audio source, which has no clip of its own here.
    crush.particle = {&drops, &stains};
    crush.clips = crunches;
    auto& audio = root.AddComponent<engine::AudioSource>();
    audio.playOnAwake = false;
    crush.audioSource = &audio;
  }});
}

/// A landing's combo call-out: the tier's lettering pops in over a burst of
/// gold sparks, rises a little, fades and goes back to the pool.
const engine::ObjectTemplate* MakeCallout(SceneContent& content, const ArtLibrary& art, int hits,
                                          const std::string& path, float life) {
  auto picture = art.Sprite(path);
  auto spark = art.Sprite("sprites/effects/spark.png");
  auto clip = MakeClip("combo_pop", life, false);
  // The path must match the names of the children built below. The pop is timed in fixed seconds
  // while the rise and fade follow `life`, so `life` has to exceed 0.22 s for the pop to finish.
  clip->Curve("fit/picture", AnimatedProperty::ScaleX, {{0, 0.4f}, {0.12f, 1.15f}, {0.22f, 1}});
  clip->Curve("fit/picture", AnimatedProperty::ScaleY, {{0, 0.4f}, {0.12f, 1.15f}, {0.22f, 1}});
  clip->Curve("fit/picture", AnimatedProperty::PositionY, {{0, 0}, {life, 0.7f}});
  // Fully shown for the first 70% of the life: with a life of 1 s the fade runs from 0.7 s to 1 s.
  clip->Curve("fit/picture", AnimatedProperty::Alpha, {{0, 1}, {life * 0.7f, 1}, {life, 0}});
  clip->Event(life, "DeSpawn");
  return content.Add({"Combo" + std::to_string(hits), [picture, spark, clip](engine::SceneObject& root) {
    auto& sparks = AddBurst(root, spark, 14, {2, 4.5f}, {0.15f, 0.35f}, {0.4f, 0.7f}, 29);
    // Unlike the splash, these sparks start on their own, and at order 29 they stay behind the
    // lettering at 30.
    sparks.playOnAwake = true;
    sparks.startColor = Color::Rgba8(255, 214, 90);
    engine::SceneObject& fit = Child(root, "fit");
    engine::SceneObject& shown = Child(fit, "picture");
    auto& callout = root.AddComponent<ComboCallout>();
    // The clip animates the picture and leaves the transform of its parent `fit` alone, so scaling
    // or moving one does not overwrite the other.
    callout.picture = &AddSprite(shown, picture, kLayerForeground, 30);
    callout.fit = &fit;
    root.AddComponent<DeSpawnObject>();
    root.AddComponent<engine::Animation>().AddClip(clip);
  }});
}

/// The slash: a band as wide as the ray fan in the hero's colour with a
/// white-hot core, left along the whole path of the jump. Its particles live
/// longer than a jump lasts, so the full sweep still shows at the landing and
/// then fades where it is. It draws above the splashes and under the hero.
const engine::ObjectTemplate* MakeTrail(SceneContent& content, const ArtLibrary& art, float fanWidth) {
  auto dot = art.Sprite("sprites/effects/trail_dot.png");
  auto core = art.Sprite("sprites/effects/trail_core.png");
  return content.Add({"Slash", [dot, core, fanWidth](engine::SceneObject& root) {
    auto band = [](engine::SceneObject& object, std::shared_ptr<engine::Sprite> sprite, float size, int order) {
      auto& p = object.AddComponent<engine::ParticleSystem>();
      p.sprite = std::move(sprite);
      p.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
      p.rateOverTime = 0;
      // Emission follows distance, not time: a jump of 2 units leaves about 60 particles, and a
      // hero standing still leaves none.
      p.rateOverDistance = 30;
      p.startSpeed = 0;
      p.startLifetime = kTrailLife;
      p.startSize = size;
      p.endSizeFactor = 0.35f;
      // The keys are shares of kTrailLife: opacity drops to 0.85 by about 0.3 s, then to nothing
      // at 0.55 s.
      p.colorOverLifetime.keys = {{0, Color::White()}, {0.55f, Color::White().WithAlpha(0.85f)},
                                  {1, Color::White().WithAlpha(0)}};
      p.sortingLayerName = kLayerForeground;
      p.sortingOrder = order;
      return &p;
    };
    // For a fan 2 units wide the coloured band is 2.3 wide and the core 0.9. The core is a second
    // system on its own child, one order higher so that it shows on top.
    band(root, dot, fanWidth * 1.15f, 13);
    band(Child(root, "core"), core, fanWidth * 0.45f, 14);
    root.AddComponent<Slash>();
  }});
}

/// The added-time number rises and goes back to the pool at the end of its
/// clip; seconds lost to a bomb first fly from the explosion to the clock.
const engine::ObjectTemplate* MakeAddTimeText(SceneContent& content) {
  auto clip = MakeClip("add_time_rise", 1.1f, false);
  // The curves move and scale the label, not the root, so the rise adds to wherever the root is
  // placed or flown.
  clip->Curve("label", AnimatedProperty::PositionY, {{0, 0}, {1.1f, 0.35f}});
  clip->Curve("label", AnimatedProperty::ScaleX, {{0, 0.5f}, {0.15f, 1.2f}, {0.3f, 1}});
  clip->Curve("label", AnimatedProperty::ScaleY, {{0, 0.5f}, {0.15f, 1.2f}, {0.3f, 1}});
  // Placed at the clip's full length, so the number finishes its rise before it goes back. A
  // change of length has to be made here and in the last position key too.
  clip->Event(1.1f, "DeSpawn");
  return content.Add({"AddTime", [clip](engine::SceneObject& root) {
    engine::SceneObject& label = Child(root, "label");
    auto& text = label.AddComponent<engine::TextMesh>();
    text.font = "DejaVuSans-Bold";
    text.fontSize = 72;
    text.characterSize = 0.06f;
    auto& mesh = label.AddComponent<engine::MeshRenderer>();
    mesh.sortingOrder = 40;
    auto& effect = root.AddComponent<AddTimeEffect>();
    // The text is not set here; AddTimeEffect is given the mesh, its renderer and the two colours.
    effect.text = &mesh;
    effect.textMes = &text;
    effect.timeColorAdd = Color::Rgba8(130, 255, 140);
    effect.timeColorDelete = Color::Rgba8(255, 84, 72);
    root.AddComponent<DeSpawnObject>();
    root.AddComponent<engine::Animation>().AddClip(clip);
    root.AddComponent<PenaltyFlight>();
  }});
}

}  // namespace

EffectTemplates MakeEffectTemplates(SceneContent& content, const ArtLibrary& art, const EffectsTuning& tuning,
                                    float fanWidth) {
  EffectTemplates out;
  out.splash = MakeSplash(content, art);
  // The tiers keep the order of comboPictures, which must therefore list them by rising hits. Each
  // gets its own template, named for example "Combo3" for 3 hits.
  for (const auto& [hits, path] : art.comboPictures())
    out.callouts.push_back({hits, MakeCallout(content, art, hits, path, tuning.comboPictureLife)});
  out.trail = MakeTrail(content, art, fanWidth);
  out.addTime = MakeAddTimeText(content);
  return out;
}

}  // namespace content
