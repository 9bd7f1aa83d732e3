#include "content/hero.h"

#include "content/art_library.h"
#include "content/hero_frames.h"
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

/// The first state is the resting one the hero shows before its first run.
std::shared_ptr<engine::AnimatorController> HeroController(const HeroArt& look,
                                                          const std::vector<std::string>& pictures) {
  return TriggeredStates({{"sit", FrameClip("sit", look.sit, pictures, "art", false)},
                          {"run", FrameClip("run", look.run, pictures, "art", true)},
                          {"jump", FrameClip("jump", look.jump, pictures, "art", false)}});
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
  const std::string idle = IdlePicture(look);
  engine::SceneObject& frames = Child(hero, "art");
  std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
  for (const std::string& name : pictures) {
    engine::SceneObject& picture = Child(frames, name);
    // Above the splashes and the slash trail, so the hero stays in sight in a combo.
    renderers.push_back(&AddSprite(picture, nullptr, kLayerForeground, 16));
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
  control.audioSource = &voice;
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
