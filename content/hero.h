// A hero of the play field: the character object with its controller, the
// tap input that drives it, its animator (run, sit and jump frames on the
// triggers "run", "sit", "jump"), its trail and its jump voices. Its frames
// are picture objects filled by a sprite loader, so its pictures are held
// only while the character is switched on.
#pragma once

#include "engine/scene/object_template.h"
#include "engine/scene/scene_object.h"

class Platform;
class PlayerControl;

namespace content {

class ArtLibrary;
struct HeroArt;
struct HeroTuning;

struct HeroPlacement {
  engine::SceneObject* parent = nullptr;
  engine::SceneObject* pointUp = nullptr;
  engine::SceneObject* pointDown = nullptr;
  Platform* platform = nullptr;
  const engine::ObjectTemplate* trail = nullptr;
  int index = 0;  // the character's number: its voices are jump_<index>_0 and _1
};

PlayerControl& BuildHero(const ArtLibrary& art, const HeroArt& look, const HeroTuning& tuning,
                         const HeroPlacement& at);

}  // namespace content
