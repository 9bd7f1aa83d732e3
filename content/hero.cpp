#include "content/hero.h"

#include <algorithm>
#include <filesystem>

#include "content/art_library.h"
#include "content/tuning.h"
#include "content/world_kit.h"
#include "engine/anim/animator.h"
#include "game/player/input_control.h"
#include "game/player/platform.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/player/player_control.h"
#include "screens/load_sprite_active.h"

namespace content {

namespace {

/// The names of a hero's pictures (file stems), each once, in manifest order.
std::vector<std::string> PictureNames(const HeroArt& look) {
  std::vector<std::string> names;
  for (const FrameAnimation* frames : {&look.run, &look.jump, &look.sit})
    for (const std::string& path : frames->frames) {
      std::string name = std::filesystem::path(path).stem().string();
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
  return names;
}

/// A clip that shows one picture object under "art" per frame: it steps the
/// active flags of all of them, so the frames themselves stay with the
/// objects' sprite renderers, which the sprite loader fills and empties. A
/// clip holding sprites would keep every hero's pictures in memory.
std::shared_ptr<engine::AnimationClip> FrameClip(const char* name, const FrameAnimation& frames,
                                                 const std::vector<std::string>& pictures, bool loop) {
  const float frameTime = 1 / frames.framesPerSecond;
  auto clip = MakeClip(name, frameTime * static_cast<float>(frames.frames.size()), loop);
  for (const std::string& picture : pictures) {
    std::vector<engine::Keyframe> keys;
    for (size_t i = 0; i < frames.frames.size(); ++i) {
      const bool shown = std::filesystem::path(frames.frames[i]).stem().string() == picture;
      keys.push_back({frameTime * static_cast<float>(i), shown ? 1.0f : 0.0f});
    }
    if (keys.empty()) keys.push_back({0, 0});
    clip->Curve("art/" + picture, engine::AnimatedProperty::Active, keys);
  }
  return clip;
}

/// Each trigger leads to its state from anywhere; a trigger set while its
/// state already plays restarts it, so no trigger is left pending to fire
/// later at the wrong moment.
std::shared_ptr<engine::AnimatorController> HeroController(const HeroArt& look,
                                                          const std::vector<std::string>& pictures) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->Trigger("run").Trigger("sit").Trigger("jump");
  controller->State("sit", FrameClip("sit", look.sit, pictures, false))
      .State("run", FrameClip("run", look.run, pictures, true))
      .State("jump", FrameClip("jump", look.jump, pictures, false));
  for (const char* state : {"jump", "sit", "run"}) {
    const engine::AnimatorCondition when{engine::AnimatorConditionMode::If, state};
    controller->Transition({"", state, {when}});
    controller->Transition({state, state, {when}});
  }
  return controller;
}

}  // namespace

PlayerControl& BuildHero(const ArtLibrary& art, const HeroArt& look, const HeroTuning& tuning,
                         const HeroPlacement& at) {
  engine::SceneObject& hero = Child(*at.parent, "Hero" + std::to_string(at.index), {0, tuning.laneDown, 0});
  hero.SetTag("Player");
  // One picture object per frame, named after its sprite, which the sprite
  // loader matches it by; the animator shows one at a time. The frames'
  // pivot is at the feet, which stand on the lane.
  const std::vector<std::string> pictures = PictureNames(look);
  const std::string idle = look.sit.frames.empty() ? "" : std::filesystem::path(look.sit.frames.back()).stem().string();
  engine::SceneObject& frames = Child(hero, "art");
  std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
  for (const std::string& name : pictures) {
    engine::SceneObject& picture = Child(frames, name);
    renderers.push_back(&AddSprite(picture, nullptr, kLayerDefault, 20));
    picture.SetActive(name == idle);
  }

  auto& animator = hero.AddComponent<engine::Animator>();
  animator.runtimeAnimatorController = HeroController(look, pictures);
  auto& voice = hero.AddComponent<engine::AudioSource>();
  voice.playOnAwake = false;

  auto& control = hero.AddComponent<PlayerControl>();
  control.speedMove = tuning.speedMove;
  control.speedJump = tuning.speedJump;
  control.pointUp = at.pointUp;
  control.pointDown = at.pointDown;
  control.deltaSpriteX = tuning.deltaSpriteX;
  control.timeIdle = tuning.timeIdle;
  control.mask = 1u << kPiecePhysicsLayer;
  control.radiusAttack = tuning.radiusAttack;
  control.rayLength = tuning.rayLength;
  control.platform = at.platform;
  control.slashPrefab = at.trail;
  control.slashColor = look.trailColor;
  control.audi = &voice;
  for (int i = 0; i < 2; ++i)
    if (auto clip = art.Clip("jump_" + std::to_string(at.index) + "_" + std::to_string(i))) control.clip.push_back(clip);

  // Each hero has its own input, which the game events switch on and off;
  // only the hero switched on for the game hears taps.
  hero.AddComponent<InputControl>().playerMovement = &control;

  auto& loader = hero.AddComponent<LoadSpriteActive>();
  loader.path = look.folder;
  loader.spriteRender = std::move(renderers);
  return control;
}

}  // namespace content
