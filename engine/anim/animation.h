// Legacy clip animation: named clips of one kind on an object; Play starts
// one from its beginning (restarting it if it was playing), Stop stops it.
// It runs on scaled time; a clip that does not loop stops at its end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_playback.h"
#include "engine/scene/component.h"

namespace engine {

class Animation : public Behaviour {
  ENGINE_REFLECTED
 public:
  /// The clip Play() starts; the first added clip when not set.
  std::shared_ptr<AnimationClip> clip;
  bool playAutomatically = true;

  void AddClip(std::shared_ptr<AnimationClip> clip);
  /// Plays the default clip; false when there is none.
  bool Play();
  /// Plays the named clip; false (logged) when there is no such clip.
  bool Play(const std::string& name);
  void Stop();
  bool isPlaying() const { return playing_; }
  bool IsPlaying(const std::string& name) const;

 protected:
  void OnValidate() override;
  void OnEnable() override;
  void Update() override;

 private:
  void PlayClip(std::shared_ptr<AnimationClip> clip);

  std::vector<std::shared_ptr<AnimationClip>> clips_;
  ClipPlayback playback_;
  bool playing_ = false;
};

}  // namespace engine
