#include "content/templates/pieces.h"

#include <cctype>

#include "content/art_library.h"
#include "content/feedback/floating_points.h"
#include "content/scene_content.h"
#include "content/templates/effects.h"
#include "content/world_kit.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/fruit/fruit.h"
#include "game/flow/fix_pause_game.h"
#include "screens/guide/power_up_note.h"

namespace content {

namespace {

using engine::AnimatedProperty;
using engine::Color;

std::string TitleCase(std::string name) {
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

/// What every piece has: tag, physics layer, collider and the Fruit that flies it.
Fruit& MakePiece(engine::SceneObject& root, const char* tag, float radius, engine::Vec2 spin) {
  root.SetTag(tag);
  root.SetLayer(kPiecePhysicsLayer);
  root.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
  auto& fruit = root.AddComponent<Fruit>();
  fruit.randomAngle = spin;
  return fruit;
}

/// The split effect of one fruit: its two halves (rigid bodies without
/// colliders, so the rays never meet them), the splash and combo pictures.
const engine::ObjectTemplate* MakeCrack(SceneContent& content, const ArtLibrary& art, const FruitArt& fruit,
                                        const EffectTemplates& effects, const EffectsTuning& tuning) {
  std::array<std::shared_ptr<engine::Sprite>, 2> halves{art.Sprite(fruit.halves[0]), art.Sprite(fruit.halves[1])};
  return content.Add({TitleCase(fruit.name) + "Crack", [=](engine::SceneObject& root) {
    auto& crack = root.AddComponent<FruitCrack>();
    for (size_t i = 0; i < 2; ++i) {
      engine::SceneObject& half = Child(root, "half" + std::to_string(i + 1),
                                        {fruit.halfOffsets[i].x, fruit.halfOffsets[i].y, 0});
      AddSprite(half, halves[i], kLayerDefault, 8);
      (i == 0 ? crack.fruit1 : crack.fruit2) = &half.AddComponent<engine::Rigidbody2D>();
      half.SetActive(false);
    }
    crack.timeLife = tuning.splitLife;
    crack.particleFruit = effects.splash;
    // No picture per slashed fruit: the landing shows one call-out for the jump.
    crack.colorFruit = fruit.splashColor;
    crack.velocityX = tuning.halfVelocityX;
    crack.velocityY = tuning.halfVelocityY;
    crack.velocityAngle = tuning.halfSpin;
  }});
}

const engine::ObjectTemplate* MakeFruit(SceneContent& content, const ArtLibrary& art, const FruitArt& fruit,
                                        const engine::ObjectTemplate* crack, const EffectsTuning& tuning) {
  auto sprite = art.Sprite(fruit.sprite);
  return content.Add({TitleCase(fruit.name), [=](engine::SceneObject& root) {
    Fruit& piece = MakePiece(root, "Fruit", fruit.radius, tuning.fruitSpin);
    piece.fruitCrack = crack;
    Wire(piece.hit, root.AddComponent<SlashPoints>(), &SlashPoints::Scored);
    AddSprite(root, sprite, kLayerDefault, 10);
  }});
}

/// The bomb: its body with a sparking fuse, and an explosion that an
/// animator on real time plays while the game stands still; the clip's last
/// event calls StopBoom, which gives time back and returns the bomb.
const engine::ObjectTemplate* MakeBomb(SceneContent& content, const ArtLibrary& art, const EffectsTuning& tuning) {
  auto body = art.Sprite("sprites/bomb/bomb.png");
  auto spark = art.Sprite("sprites/effects/spark.png");
  auto blast = art.Clip("bomb");
  const FrameAnimation& frames = art.explosion();
  const float frameTime = 1 / frames.framesPerSecond;
  const float length = frameTime * static_cast<float>(frames.frames.size()) + 0.15f;
  auto explode = MakeClip("explode", length, false);
  std::vector<engine::SpriteKeyframe> keys;
  for (size_t i = 0; i < frames.frames.size(); ++i)
    keys.push_back({frameTime * static_cast<float>(i), art.Sprite(frames.frames[i])});
  explode->SpriteFrames("explosion", keys);
  // The body hides while the explosion shows; the last keys put both back
  // as a fresh bomb has them, for its next throw. The switch is a step at
  // the very end (a plain ramp would switch half-way and show the bomb again
  // beside its own explosion).
  const float end = length * 0.999f;
  explode->Curve("explosion", AnimatedProperty::Active, {{0, 1}, {end, 1}, {length, 0}});
  explode->Curve("body", AnimatedProperty::Active, {{0, 0}, {end, 0}, {length, 1}});
  explode->Curve("explosion", AnimatedProperty::ScaleX, {{0, 0.6f}, {0.12f, 1.1f}, {length, 1.2f}});
  explode->Curve("explosion", AnimatedProperty::ScaleY, {{0, 0.6f}, {0.12f, 1.1f}, {length, 1.2f}});
  explode->Event(length, "StopBoom");
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->State("explode", explode);

  return content.Add({"Bomb", [=](engine::SceneObject& root) {
    engine::SceneObject& bodyObject = Child(root, "body");
    AddSprite(bodyObject, body, kLayerDefault, 10);
    engine::SceneObject& fuse = Child(bodyObject, "fuse", {0.32f, 0.5f, 0});
    auto& sparks = fuse.AddComponent<engine::ParticleSystem>();
    sparks.sprite = spark;
    sparks.rateOverTime = 24;
    sparks.startSpeed = {0.8f, 1.8f};
    sparks.startSize = {0.08f, 0.18f};
    sparks.startLifetime = {0.2f, 0.4f};
    sparks.shapeAngle = 50;
    sparks.startColor = Color::Rgba8(255, 200, 80);
    sparks.colorOverLifetime.keys = {{0, Color::White()}, {1, Color::Rgba8(255, 80, 30, 0)}};
    sparks.sortingOrder = 11;
    engine::SceneObject& explosion = Child(root, "explosion");
    AddSprite(explosion, nullptr, kLayerForeground, 50);
    auto& sound = explosion.AddComponent<engine::AudioSource>();
    sound.clip = blast;  // plays whenever the explosion shows
    explosion.SetActive(false);

    MakePiece(root, "Boom", 0.42f, tuning.fruitSpin);
    auto& animator = root.AddComponent<engine::Animator>();
    animator.runtimeAnimatorController = controller;
    animator.updateMode = engine::Animator::UpdateMode::UnscaledTime;
    animator.SetEnabled(false);
    root.AddComponent<FixPauseGame>().anima = &animator;
  }});
}

/// A power-up item: the picture in a pulsing halo of its colour; its hit
/// list starts the power-up through the item's own Fruit, then tells the
/// first-game guide which one it was.
const engine::ObjectTemplate* MakeItem(SceneContent& content, const ArtLibrary& art, const char* name,
                                       const std::string& picture, Color halo, void (Fruit::*operation)(),
                                       GuideHint kind, const EffectsTuning& tuning) {
  auto sprite = art.Sprite(picture);
  auto glow = art.Sprite("sprites/effects/glow.png");
  auto pulse = MakeClip("halo_pulse", 0.8f, true);
  pulse->Curve("halo", AnimatedProperty::ScaleX, {{0, 0.75f}, {0.4f, 0.9f}, {0.8f, 0.75f}});
  pulse->Curve("halo", AnimatedProperty::ScaleY, {{0, 0.75f}, {0.4f, 0.9f}, {0.8f, 0.75f}});
  return content.Add({name, [=](engine::SceneObject& root) {
    engine::SceneObject& haloObject = Child(root, "halo");
    AddSprite(haloObject, glow, kLayerDefault, 9, halo.WithAlpha(0.8f));
    AddSprite(root, sprite, kLayerDefault, 10);
    Fruit& piece = MakePiece(root, "Fruit", 0.52f, tuning.fruitSpin);
    Wire(piece.hit, piece, operation);
    auto& note = root.AddComponent<PowerUpNote>();
    note.kind = kind;
    Wire(piece.hit, note, &PowerUpNote::Slashed);
    Wire(piece.hit, root.AddComponent<SlashPoints>(), &SlashPoints::Scored);
    root.AddComponent<engine::Animation>().AddClip(pulse);
  }});
}

}  // namespace

PieceTemplates MakePieceTemplates(SceneContent& content, const ArtLibrary& art, const EffectTemplates& effects,
                                  const EffectsTuning& tuning) {
  PieceTemplates out;
  for (const FruitArt& fruit : art.fruits()) {
    out.cracks.push_back(MakeCrack(content, art, fruit, effects, tuning));
    out.fruits.push_back(MakeFruit(content, art, fruit, out.cracks.back(), tuning));
  }
  out.bombs.push_back(MakeBomb(content, art, tuning));
  const auto& looks = art.powerups();
  const Color freeze = looks.size() > 0 ? looks[0].color : Color::White();
  const Color frenzy = looks.size() > 1 ? looks[1].color : Color::White();
  const Color twice = looks.size() > 2 ? looks[2].color : Color::White();
  out.items.push_back(
      MakeItem(content, art, "ItemFreeze", "sprites/items/item_freeze.png", freeze, &Fruit::Smooth,
               GuideHint::Freeze, tuning));
  out.items.push_back(
      MakeItem(content, art, "ItemFrenzy", "sprites/items/item_frenzy.png", frenzy, &Fruit::SpawnBonus,
               GuideHint::Frenzy, tuning));
  out.items.push_back(
      MakeItem(content, art, "ItemDouble", "sprites/items/item_double.png", twice, &Fruit::DoubleScore,
               GuideHint::DoubleScore, tuning));
  return out;
}

}  // namespace content
