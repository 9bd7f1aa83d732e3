#include "content/hero.h"

#include "content/art_library.h"
#include "content/tuning.h"
#include "content/world_kit.h"
#include "engine/anim/animator.h"
#include "game/player/platform.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/player/player_control.h"
#include "screens/load_sprite_active.h"

namespace content {

namespace {

std::shared_ptr<engine::AnimationClip> FrameClip(const ArtLibrary& art, const char* name, const FrameAnimation& frames,
                                                 bool loop) {
  const float frameTime = 1 / frames.framesPerSecond;
  auto clip = MakeClip(name, frameTime * static_cast<float>(frames.frames.size()), loop);
  std::vector<engine::SpriteKeyframe> keys;
  for (size_t i = 0; i < frames.frames.size(); ++i)
    keys.push_back({frameTime * static_cast<float>(i), art.Sprite(frames.frames[i])});
  clip->SpriteFrames("art", keys);
  return clip;
}

/// Each trigger leads to its state from anywhere; a trigger set while its
/// state already plays restarts it, so no trigger is left pending to fire
/// later at the wrong moment.
std::shared_ptr<engine::AnimatorController> HeroController(const ArtLibrary& art, const HeroArt& look) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->Trigger("run").Trigger("sit").Trigger("jump");
  controller->State("sit", FrameClip(art, "sit", look.sit, false))
      .State("run", FrameClip(art, "run", look.run, true))
      .State("jump", FrameClip(art, "jump", look.jump, false));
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
  const std::string idle = look.sit.frames.empty() ? std::string() : look.sit.frames.back();
  // The frames' pivot is at the feet, which stand on the lane.
  engine::SceneObject& picture = Child(hero, "art");
  auto& renderer = AddSprite(picture, nullptr, kLayerDefault, 20);
  // Named after its first picture, which the sprite loader matches it by.
  picture.SetName(std::filesystem::path(idle).stem().string());

  auto& animator = hero.AddComponent<engine::Animator>();
  animator.runtimeAnimatorController = HeroController(art, look);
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

  auto& loader = hero.AddComponent<LoadSpriteActive>();
  loader.path = look.folder;
  loader.spriteRender = {&renderer};
  return control;
}

}  // namespace content
