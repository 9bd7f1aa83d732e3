// A hero's frame animation as picture objects: one child object per
// picture, named after its sprite so that a sprite loader fills it, and
// clips that step the children's active flags to show one at a time. The
// clips hold no pictures, so only heroes switched on keep theirs in memory.
// The play field's heroes and the shop's previews are animated this way.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"

namespace content {

struct FrameAnimation;
struct HeroArt;

/// The names of a hero's pictures (file stems), each once: run, jump, sit.
std::vector<std::string> PictureNames(const HeroArt& look);

/// The name of the picture a resting hero shows (the last sit frame).
std::string IdlePicture(const HeroArt& look);

/// A clip showing `frames` one after the other among the children of the
/// object at `folder` (a path from the animated object) named `pictures`.
std::shared_ptr<engine::AnimationClip> FrameClip(const char* name, const FrameAnimation& frames,
                                                 const std::vector<std::string>& pictures, const std::string& folder,
                                                 bool loop);

/// A controller whose triggers each lead to the state of the same name from
/// any state, and restart it when it already plays, so that no trigger is
/// left pending to fire later at the wrong moment. The first state is the
/// one shown before any trigger; when several triggers are set at once, the
/// later state in the list wins.
std::shared_ptr<engine::AnimatorController> TriggeredStates(
    const std::vector<std::pair<std::string, std::shared_ptr<engine::AnimationClip>>>& states);

}  // namespace content
