#include "content/play_field.h"

#include <algorithm>
#include <filesystem>

#include "content/art_library.h"
#include "content/hero.h"
#include "content/power_up_look.h"
#include "content/templates/effects.h"
#include "content/templates/pieces.h"
#include "content/tuning.h"
#include "content/world_kit.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/scene.h"
#include "game/effects/effect_ui.h"
#include "game/fruit/spawner_manager.h"
#include "game/player/camera_control.h"
#include "game/player/platform.h"
#include "game/player/player_control.h"
#include "screens/fitting/parallax.h"
#include "screens/fitting/scale_auto_camera.h"
#include "screens/load_game_play.h"
#include "screens/load_sprite_active.h"

namespace content {

namespace {

using engine::AnimatedProperty;
using engine::AnimatorCondition;
using engine::AnimatorConditionMode;
using engine::Color;

/// An animator with a resting state and a looping one while a bool holds.
std::shared_ptr<engine::AnimatorController> TwoStates(const char* parameter,
                                                      std::shared_ptr<engine::AnimationClip> rest,
                                                      std::shared_ptr<engine::AnimationClip> on) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->Bool(parameter).State("rest", std::move(rest)).State(parameter, std::move(on));
  controller->Transition({"rest", parameter, {AnimatorCondition{AnimatorConditionMode::If, parameter}}});
  controller->Transition({parameter, "rest", {AnimatorCondition{AnimatorConditionMode::IfNot, parameter}}});
  return controller;
}

/// The camera's shake while a bomb explodes; it runs on real time because
/// the explosion stops the game's clock.
void BuildCamera(engine::Scene& scene) {
  engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographicSize = kViewHalfHeight;
  camera.fieldAspect = kFieldAspect;
  camera.backgroundColor = Color::Rgba8(28, 22, 46);
  auto still = MakeClip("still", 0.1f, false);
  still->Curve("", AnimatedProperty::PositionX, {{0, 0}});
  still->Curve("", AnimatedProperty::PositionY, {{0, 0}});
  auto shake = MakeClip("shake", 0.24f, true);
  shake->Curve("", AnimatedProperty::PositionX, {{0, 0}, {0.04f, 0.16f}, {0.1f, -0.13f}, {0.16f, 0.1f}, {0.24f, 0}});
  shake->Curve("", AnimatedProperty::PositionY, {{0, 0}, {0.06f, -0.12f}, {0.12f, 0.14f}, {0.18f, -0.08f}, {0.24f, 0}});
  auto& animator = cameraObject.AddComponent<engine::Animator>();
  animator.runtimeAnimatorController = TwoStates("boom", still, shake);
  animator.updateMode = engine::Animator::UpdateMode::UnscaledTime;
  cameraObject.AddComponent<CameraControl>().anima = &animator;
}

/// A lane: its animator bounces it a little while the hero runs on it; the
/// place's lane piece hangs under it, its running surface (the picture's
/// pivot) on the lane's height.
engine::Animator& BuildLane(engine::SceneObject& parent, const char* name, float height) {
  engine::SceneObject& lane = Child(parent, name, {0, height, 0});
  auto rest = MakeClip("rest", 0.1f, false);
  rest->Curve("", AnimatedProperty::PositionY, {{0, 0}});
  auto run = MakeClip("run", 0.16f, true);
  run->Curve("", AnimatedProperty::PositionY, {{0, 0}, {0.08f, -0.035f}, {0.16f, 0}});
  auto& animator = lane.AddComponent<engine::Animator>();
  animator.runtimeAnimatorController = TwoStates("run", rest, run);
  return animator;
}

/// A piece of place artwork whose sprites are loaded while it is switched on.
engine::SceneObject& BuildArtwork(engine::SceneObject& parent, const std::string& name, const std::string& folder) {
  engine::SceneObject& piece = Child(parent, name);
  piece.AddComponent<LoadSpriteActive>().path = folder;
  return piece;
}

/// A picture of `artwork` at `x` under `under`, named after its sprite,
/// which the artwork's loader matches it by.
engine::SpriteRenderer& AddPicture(engine::SceneObject& artwork, engine::SceneObject& under, const std::string& path,
                                   float x, const char* layer, int order) {
  engine::SceneObject& picture = Child(under, std::filesystem::path(path).stem().string(), {x, 0, 0});
  auto& renderer = AddSprite(picture, nullptr, layer, order);
  artwork.GetComponent<LoadSpriteActive>()->spriteRender.push_back(&renderer);
  return renderer;
}

/// The lane pieces and the skyline repeat seamlessly every tile width. The
/// lanes show only in the play field, which a row of three covers with room
/// to spare; the skyline also fills the margins beside it, and a row of five
/// covers windows up to four times wider than tall (40 units), drift included.
constexpr float kTileWidth = 8;
constexpr float kTileOffsets[] = {-kTileWidth, 0, kTileWidth};
constexpr float kSkylineTileOffsets[] = {-2 * kTileWidth, -kTileWidth, 0, kTileWidth, 2 * kTileWidth};

/// How much wider than the view the sky is made, so that its drift never
/// shows an edge.
constexpr float kSkyMargin = 1.1f;

/// A place's background: the sky, fitted to cover any screen shape, and the
/// skyline standing on the bottom of the view; both drift against the hero,
/// the nearer skyline more.
engine::SceneObject& BuildBackground(engine::SceneObject& content, const PlaceArt& place, const std::string& n) {
  engine::SceneObject& backGround = BuildArtwork(content, "Place" + n, place.folder);
  engine::SceneObject& sky = Child(backGround, "Sky");
  sky.transform().SetLocalScale({kSkyMargin, kSkyMargin, 1});
  sky.AddComponent<Parallax>().speedScale = 0.03f;
  AddPicture(backGround, sky, place.background, 0, kLayerBackground, 0)
      .gameObject()
      .AddComponent<ScaleAutoCamera>().typeScale = ScaleAutoCamera::TypeSetSpriteSize::LimitSize;
  engine::SceneObject& skyline = Child(backGround, "Skyline", {0, -kViewHalfHeight, 0});
  skyline.AddComponent<Parallax>().speedScale = 0.06f;
  for (float x : kSkylineTileOffsets) AddPicture(backGround, skyline, place.far, x, kLayerBackground, 1);
  return backGround;
}

/// A place's piece of one lane: a row of tiles on the lane's height.
engine::SceneObject& BuildLanePiece(engine::SceneObject& lane, const std::string& name, const std::string& folder,
                                    const std::string& picture) {
  engine::SceneObject& piece = BuildArtwork(lane, name, folder);
  for (float x : kTileOffsets) AddPicture(piece, piece, picture, x, kLayerDefault, 2);
  return piece;
}

SpawnerManager& BuildSpawner(engine::Scene& scene, const char* name, SpawnerManager::TypeItem kind,
                              const SpawnerTuning& tuning, const std::vector<const engine::ObjectTemplate*>& pieces,
                              std::shared_ptr<engine::AudioClip> whoosh) {
  engine::SceneObject& object = scene.CreateObject(name);
  engine::SceneObject& points = Child(object, "LaunchPoints");
  for (size_t i = 0; i < tuning.launchPoints.size(); ++i) {
    const LaunchPoint& p = tuning.launchPoints[i];
    engine::SceneObject& point = Child(points, "Point" + std::to_string(i), {p.position.x, p.position.y, 0});
    point.transform().SetLocalEulerAngles({0, 0, p.angle});
  }
  auto& sound = object.AddComponent<engine::AudioSource>();
  sound.playOnAwake = false;
  sound.clip = std::move(whoosh);
  sound.SetVolume(0.35f);
  auto& spawner = object.AddComponent<SpawnerManager>();
  spawner.item = kind;
  spawner.listSpawnPoint = &points;
  spawner.listFruit = pieces;
  spawner.fruitRandom = tuning.fruitRandom;
  spawner.speedSpawn = tuning.speedSpawn;
  spawner.velocityFruit = tuning.velocityFruit;
  spawner.gravityFruit = tuning.gravityFruit;
  spawner.timeFirstSpawn = tuning.firstThrow;
  spawner.audioSource = &sound;
  return spawner;
}

/// The power-up display: the power-up's own border around the view, a row
/// with its title and a bar of the seconds left, and the "x2" marker of
/// double score. Everything draws in the UI layer over the field, so all of
/// it sits above the hero's head on the upper lane (y 2.95) and above the
/// highest throw, under the HUD's top bar and clock: the row under the clock,
/// left of the multiplier badge, the marker under the score; on the
/// narrowest phone shape (9:19.5, half a view 2.3 wide) too. The border
/// leaves the middle clear, so the hero keeps its colours. Its animator pops
/// the title in at "start", pulses it, and blinks it out at "effectDestroy".
EffectUi& BuildPowerUpDisplay(engine::Scene& scene, const ArtLibrary& art, const EffectsTuning& tuning) {
  constexpr float kRowY = 3.18f;
  // The title's scale at rest: 0.35 units tall for the tallest title.
  constexpr float kTitleScale = 0.36f;
  engine::SceneObject& display = scene.CreateObject("PowerUpDisplay");
  engine::SceneObject& glowObject = Child(display, "glow");
  auto& glow = AddSprite(glowObject, nullptr, kLayerUi, 0);
  glow.SetEnabled(false);
  engine::SceneObject& titleObject = Child(display, "title", {-1.1f, kRowY, 0});
  titleObject.transform().SetLocalScale({kTitleScale, kTitleScale, 1});
  auto& title = AddSprite(titleObject, nullptr, kLayerUi, 10);

  // The seconds left: a track, a fill emptying to the left (drawn at
  // kGaugeScale of the picture), and the number after them.
  constexpr engine::Vec2 kGaugeScale{0.45f, 0.6f};
  constexpr float kBarWidth = 2 * kGaugeScale.x;
  auto barPicture = art.Sprite("sprites/effects/bar.png");
  engine::SceneObject& bar = Child(display, "countdown", {0, kRowY, 0});
  engine::SceneObject& gauge = Child(bar, "gauge");
  gauge.transform().SetLocalScale({kGaugeScale.x, kGaugeScale.y, 1});
  AddSprite(Child(gauge, "track"), barPicture, kLayerUi, 11, Color::Rgba8(20, 14, 40, 170));
  engine::SceneObject& fill = Child(gauge, "fill");
  AddSprite(fill, barPicture, kLayerUi, 12);
  engine::SceneObject& secondsObject = Child(bar, "seconds", {kBarWidth + 0.3f, 0, 0});
  auto& seconds = secondsObject.AddComponent<engine::TextMesh>();
  seconds.font = "DejaVuSans-Bold";
  seconds.fontSize = 48;
  seconds.characterSize = 0.06f;
  secondsObject.AddComponent<engine::MeshRenderer>().sortingLayerName = kLayerUi;
  bar.SetActive(false);

  engine::SceneObject& marker = Child(display, "doubleScore", {-1.5f, 3.72f, 0});
  auto& markerText = marker.AddComponent<engine::TextMesh>();
  markerText.text = "x2 POINTS";
  markerText.font = "DejaVuSans-Bold";
  markerText.fontSize = 48;
  markerText.characterSize = 0.045f;
  markerText.color = Color::Rgba8(255, 214, 90);
  marker.AddComponent<engine::MeshRenderer>().sortingLayerName = kLayerUi;
  marker.SetActive(false);

  // The title's curves, as parts of its scale at rest.
  auto scaled = [](std::vector<engine::Keyframe> keys) {
    for (engine::Keyframe& key : keys) key.value *= kTitleScale;
    return keys;
  };
  auto idle = MakeClip("idle", 0.1f, false);
  idle->Curve("title", AnimatedProperty::ScaleX, scaled({{0, 1}}));
  idle->Curve("title", AnimatedProperty::ScaleY, scaled({{0, 1}}));
  idle->Curve("title", AnimatedProperty::Alpha, {{0, 1}});
  auto pop = MakeClip("pop", 0.35f, false);
  pop->Curve("title", AnimatedProperty::ScaleX, scaled({{0, 0.31f}, {0.2f, 1.15f}, {0.35f, 1}}));
  pop->Curve("title", AnimatedProperty::ScaleY, scaled({{0, 0.31f}, {0.2f, 1.15f}, {0.35f, 1}}));
  pop->Curve("title", AnimatedProperty::Alpha, {{0, 1}});
  pop->Curve("glow", AnimatedProperty::Alpha, {{0, 0.4f}, {0.35f, 1}});
  auto show = MakeClip("show", 1.2f, true);
  show->Curve("title", AnimatedProperty::ScaleX, scaled({{0, 1}, {0.6f, 1.05f}, {1.2f, 1}}));
  show->Curve("title", AnimatedProperty::ScaleY, scaled({{0, 1}, {0.6f, 1.05f}, {1.2f, 1}}));
  show->Curve("glow", AnimatedProperty::Alpha, {{0, 1}, {0.6f, 0.75f}, {1.2f, 1}});
  auto closing = MakeClip("closing", 0.4f, true);
  closing->Curve("title", AnimatedProperty::Alpha, {{0, 1}, {0.2f, 0.25f}, {0.4f, 1}});
  closing->Curve("glow", AnimatedProperty::Alpha, {{0, 1}, {0.2f, 0.3f}, {0.4f, 1}});
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->Trigger("start").Trigger("effectDestroy");
  controller->State("idle", idle).State("pop", pop).State("show", show).State("closing", closing);
  controller->Transition({"", "pop", {AnimatorCondition{AnimatorConditionMode::If, "start"}}});
  controller->Transition({"pop", "show", {}, true, 1});
  controller->Transition({"show", "closing", {AnimatorCondition{AnimatorConditionMode::If, "effectDestroy"}}});
  auto& animator = display.AddComponent<engine::Animator>();
  animator.runtimeAnimatorController = controller;

  auto& sound = display.AddComponent<engine::AudioSource>();  // plays its clip whenever switched on
  auto& effect = display.AddComponent<EffectUi>();
  auto& look = display.AddComponent<PowerUpLook>();
  const auto& looks = art.powerups();
  // The display's order: double score, freeze, frenzy; the manifest's: freeze, frenzy, double.
  for (size_t i : {size_t{2}, size_t{0}, size_t{1}}) {
    if (i >= looks.size()) continue;
    auto titlePicture = art.Sprite(looks[i].title);
    // The borders are drawn in their colours; the tint only sets how strong.
    effect.effectColor.push_back({Color::White().WithAlpha(0.8f), titlePicture});
    look.looks.push_back({titlePicture, art.Sprite(looks[i].glow), looks[i].color});
  }
  effect.render = &glow;
  effect.anima = &animator;
  effect.timeDelayDestroy = tuning.timeDelayDestroy;
  effect.timeAudioEnd = tuning.timeAudioEnd;
  effect.textCombo = &title;
  effect.clipStart = art.Clip("powerup_start");
  effect.clipEnd = art.Clip("powerup_end");
  effect.audioSource = &sound;
  effect.doubleScore = &marker;
  look.display = &effect;
  look.bar = &bar;
  look.fill = &fill;
  look.seconds = &seconds;
  return effect;
}

}  // namespace

PlayField BuildPlayField(engine::Scene& scene, const ArtLibrary& art, const Tuning& tuning,
                         const EffectTemplates& effects, const PieceTemplates& pieces) {
  PlayField field;
  BuildCamera(scene);

  // The loader starts switched off; the first game switches it on.
  engine::SceneObject& content = scene.CreateObject("LoadGamePlay");
  auto& loader = content.AddComponent<LoadGamePlay>();
  field.loader = &loader;
  engine::SceneObject& pointUp = Child(content, "LanePointUp", {0, tuning.hero.laneUp, 0});
  engine::SceneObject& pointDown = Child(content, "LanePointDown", {0, tuning.hero.laneDown, 0});
  engine::SceneObject& lanes = Child(content, "Lanes");
  auto& platform = lanes.AddComponent<Platform>();
  engine::Animator& laneUp = BuildLane(lanes, "LaneUp", tuning.hero.laneUp);
  engine::Animator& laneDown = BuildLane(lanes, "LaneDown", tuning.hero.laneDown);
  platform.upPlatform = &laneUp;
  platform.downPlatform = &laneDown;

  // The shop's lists name the heroes and places a game can use.
  const size_t places = std::min(art.places().size(), tuning.shop.places.size());
  for (size_t i = 0; i < places; ++i) {
    const PlaceArt& place = art.places()[i];
    const std::string n = std::to_string(i);
    loader.backGrounds.push_back(&BuildBackground(content, place, n));
    loader.BridgeUp.push_back(&BuildLanePiece(laneUp.gameObject(), "BridgeUp" + n, place.folder, place.bridgeUp));
    loader.BridgeDown.push_back(
        &BuildLanePiece(laneDown.gameObject(), "BridgeDown" + n, place.folder, place.bridgeDown));
  }
  const size_t heroes = std::min(art.heroes().size(), tuning.shop.characters.size());
  for (size_t i = 0; i < heroes; ++i) {
    HeroPlacement at{&content, &pointUp, &pointDown, &platform, effects.trail, static_cast<int>(i)};
    field.heroes.push_back(&BuildHero(art, art.heroes()[i], tuning.hero, at));
    loader.players.push_back(&field.heroes.back()->gameObject());
  }
  loader.UnloadGame();
  content.SetActive(false);

  auto whoosh = art.Clip("slash");
  field.spawners.push_back(
      &BuildSpawner(scene, "FruitSpawner", SpawnerManager::TypeItem::Fruit, tuning.fruit, pieces.fruits, whoosh));
  field.spawners.push_back(
      &BuildSpawner(scene, "BombSpawner", SpawnerManager::TypeItem::Boom, tuning.bomb, pieces.bombs, whoosh));
  field.spawners.push_back(
      &BuildSpawner(scene, "ItemSpawner", SpawnerManager::TypeItem::Item, tuning.item, pieces.items, whoosh));
  field.effectUi = &BuildPowerUpDisplay(scene, art, tuning.effects);
  return field;
}

}  // namespace content
