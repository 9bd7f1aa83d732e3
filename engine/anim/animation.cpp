/*
 * Plays one clip at a time on its object, leaving time and writing to a ClipPlayback and keeping a
 * flag that says whether to advance it. Both Play overloads end in PlayClip; Update then moves the
 * clip on and clears the flag once the playback has finished. Nothing restores the object
 * afterwards, so the last values written stay.
 */
#include "engine/anim/animation.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine {

const TypeInfo& Animation::Type() {
  static const TypeInfo info = TypeInfo::Describe<Animation>("engine.Animation")
                                   .Base(Behaviour::Type())
                                   .Operation("Stop", &Animation::Stop);
  return info;
}

void Animation::OnValidate() {
  for (const auto& c : clips_)
    if (c) playback_.Prepare(*c);
}

void Animation::AddClip(std::shared_ptr<AnimationClip> added) {
  if (!clip) clip = added;
  clips_.push_back(std::move(added));
}

void Animation::PlayClip(std::shared_ptr<AnimationClip> c) {
  playing_ = true;
  playback_.Start(std::move(c));
  // Shows the clip's first values at once instead of at the next Update.
  playback_.Sample(gameObject());
}

bool Animation::Play() {
  if (!clip) return false;
  PlayClip(clip);
  return true;
}

bool Animation::Play(const std::string& name) {
  for (const auto& c : clips_)
    if (c->name == name) {
      PlayClip(c);
      return true;
    }
  Log::Warning("Animation on '" + gameObject().name() + "': no clip '" + name + "'");
  return false;
}

void Animation::Stop() {
  playing_ = false;
  playback_.Reset();
}

bool Animation::IsPlaying(const std::string& name) const {
  return playing_ && playback_.clip() && playback_.clip()->name == name;
}

void Animation::OnEnable() {
  // A clip still marked as playing carries on from its time rather than restarting.
  if (playAutomatically && !playing_) Play();
}

void Animation::Update() {
  if (!playing_) return;
  playback_.Advance(gameObject(), scene().time().deltaTime());
  if (playback_.finished()) playing_ = false;
}

}  // namespace engine
