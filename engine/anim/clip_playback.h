// Plays one clip on an object tree: advances its time, fires the events
// passed (once per pass of a looping clip), and writes the curves' values.
// Shared by the animator's states and legacy clip animation.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class SceneObject;

class ClipPlayback {
 public:
  /// Starts `clip` from its beginning; events at time 0 fire on the first Advance.
  void Start(std::shared_ptr<AnimationClip> clip);
  void Reset() { clip_.reset(); }
  const AnimationClip* clip() const { return clip_.get(); }

  /// Seconds since the start (not wrapped).
  float time() const { return time_; }
  /// Passes completed plus the fraction of the current one.
  float normalizedTime() const;
  /// A clip that does not loop has reached its end.
  bool finished() const;

  /// Moves on by `dt` seconds, firing events on `root`'s behaviours, then samples.
  void Advance(SceneObject& root, float dt);
  /// Writes the clip's values at the current time onto `root`'s tree.
  void Sample(SceneObject& root);
  /// Makes room for what sampling `clip` will keep, so that its first play
  /// makes nothing.
  void Prepare(const AnimationClip& clip);

 private:
  void FireEvents(SceneObject& root, float from, float to, bool includeFrom);
  /// What one curve writes: its object, and for a position curve the rest
  /// position kept for the object's path.
  struct CurveTarget {
    Ref<SceneObject> object;
    std::optional<Vec3>* rest;  // an entry of restPositions_ (whose entries stay put)
  };
  /// The target of each curve of the clip, found by path again only when
  /// the clip, the root or its tree's structure changed (an animator
  /// samples every frame, and finding by name compares strings).
  const std::vector<CurveTarget>& Targets(SceneObject& root);

  std::shared_ptr<AnimationClip> clip_;
  float time_ = 0;
  bool fresh_ = true;
  // The local position each moved object had when first sampled, by path.
  std::map<std::string, std::optional<Vec3>> restPositions_;
  std::vector<CurveTarget> targets_;  // by curve, for the clip, root and tree version below
  const AnimationClip* targetsClip_ = nullptr;
  Ref<SceneObject> targetsRoot_;
  uint64_t targetsVersion_ = 0;
};

/// The object at `path` below `root` (child names joined by '/'), or null.
SceneObject* FindByPath(SceneObject& root, const std::string& path);

}  // namespace engine
