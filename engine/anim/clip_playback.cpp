/*
 * Moves a clip's time forward, fires the events passed on the way and writes the curve values onto
 * an object tree. Start sets the clip and rewinds; Advance then settles the new time, fires events
 * and ends in Sample, which can also be called alone to show the current time. Sample gets its
 * objects from Targets, which caches the path lookups. Rest positions outlive a change of clip, so
 * offsets from successive clips are measured from the same place and do not add up.
 */
#include "engine/anim/clip_playback.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

// Copies a frame's sprite only when it changes: most samples show the same.
void ShowSprite(std::shared_ptr<Sprite>& shown, const std::shared_ptr<Sprite>& frame) {
  if (shown != frame) shown = frame;
}

}  // namespace

// Walks one name per turn and stops with null at the first missing child. For "a/b" it looks up
// "a", then "b" from index 2; an empty path never enters the loop and gives the root.
SceneObject* FindByPath(SceneObject& root, const std::string& path) {
  SceneObject* at = &root;
  size_t start = 0;
  while (at && start < path.size()) {
    const size_t slash = path.find('/', start);
    const std::string_view name =
        std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    at = at->FindChild(name);
    start = slash == std::string::npos ? path.size() : slash + 1;
  }
  return at;
}

void ClipPlayback::Start(std::shared_ptr<AnimationClip> clip) {
  clip_ = std::move(clip);
  time_ = 0;
  fresh_ = true;
}

// No clip, or one of length 0, counts as fully played (1), so an exit time of up to 1 is met at
// once.
float ClipPlayback::normalizedTime() const {
  const float len = clip_ ? clip_->Length() : 0;
  return len > 0 ? time_ / len : 1;
}

bool ClipPlayback::finished() const { return clip_ && !clip_->loop && time_ >= clip_->Length(); }

// Fires events in the span after `from` up to and including `to`, so one that falls exactly on a
// frame's end fires in that frame and not again in the next. `includeFrom` adds the start itself,
// for events at time 0.
void ClipPlayback::FireEvents(SceneObject& root, float from, float to, bool includeFrom) {
  // An event may start another clip; this pass keeps walking its own.
  const std::shared_ptr<AnimationClip> clip = clip_;
  const float len = clip->Length();
  for (const AnimationEvent& e : clip->events) {
    // Each pass of the clip has its own instance of the event.
    const long firstPass = len > 0 && clip->loop ? static_cast<long>(std::floor(from / len)) : 0;
    const long lastPass = len > 0 && clip->loop ? static_cast<long>(std::floor(to / len)) : 0;
    for (long pass = firstPass; pass <= lastPass; ++pass) {
      const float at = static_cast<float>(pass) * len + e.time;
      const bool after = includeFrom ? at >= from : at > from;
      if (!after || at > to) continue;
      bool received = false;
      root.ForEachComponent<Behaviour>([&](Behaviour* b) {
        if (const TypeInfo::Operation* op = b->GetType().FindOperation(e.functionName); op && op->invoke) {
          op->invoke(static_cast<void*>(b));
          received = true;
        }
      });
      if (!received)
        Log::Error("The animation event '" + e.functionName + "' of clip '" + clip->name + "' on '" + root.name() +
                   "' has no receiver");
    }
  }
}

void ClipPlayback::Advance(SceneObject& root, float dt) {
  if (!clip_) return;
  const float len = clip_->Length();
  const float from = time_;
  float to = time_ + dt;
  // Stops at the end: from 1.9 by 0.5 in a 2 s clip gives 2.0, not 2.4. Taking the larger of len
  // and from keeps time from jumping back if it is already past the end.
  if (!clip_->loop) to = std::min(to, std::max(len, from));
  const bool includeFrom = fresh_;
  // The flag and the time are stored before events fire, because an event may call Start, and
  // writing them afterwards would undo its rewind.
  fresh_ = false;
  time_ = to;
  const AnimationClip* playing = clip_.get();
  FireEvents(root, from, to, includeFrom);
  // If an event put another clip in place, sampling is left to whoever started it.
  if (clip_.get() == playing) Sample(root);
}

// Adds empty entries only. The position itself is read at the first sample, and an entry that
// already holds one is left alone.
void ClipPlayback::Prepare(const AnimationClip& clip) {
  for (const AnimationCurve& c : clip.curves)
    if (c.property == AnimatedProperty::PositionX || c.property == AnimatedProperty::PositionY)
      restPositions_.try_emplace(c.path);
}

// The rest pointers stay valid while the map grows, since inserting into a std::map does not move
// its entries. A path that finds nothing keeps its place with a null object, so targets and curves
// share an index.
const std::vector<ClipPlayback::CurveTarget>& ClipPlayback::Targets(SceneObject& root) {
  const uint64_t version = root.root().treeVersion();
  if (targetsClip_ == clip_.get() && targetsRoot_.Get() == &root && targetsVersion_ == version) return targets_;
  targets_.clear();
  for (const AnimationCurve& c : clip_->curves) {
    SceneObject* object = FindByPath(root, c.path);
    const bool moves = c.property == AnimatedProperty::PositionX || c.property == AnimatedProperty::PositionY;
    targets_.push_back({object, object && moves ? &restPositions_[c.path] : nullptr});
  }
  targetsClip_ = clip_.get();
  targetsRoot_ = &root;
  targetsVersion_ = version;
  return targets_;
}

void ClipPlayback::Sample(SceneObject& root) {
  if (!clip_) return;
  const float len = clip_->Length();
  float t = time_;
  // A loop wraps, so 4.5 s into a 2 s clip samples 0.5, and exactly 2 s shows the start again.
  // Length 0 takes the other branch, as fmod by 0 gives no number.
  if (clip_->loop && len > 0) t = std::fmod(t, len);
  else t = std::min(t, len);
  // Sampling may change the tree (switch objects on or off, and whatever
  // their hooks do): the targets were found before, and are kept only
  // while the tree stays as it was.
  const std::vector<CurveTarget>& targets = Targets(root);
  for (size_t i = 0; i < clip_->curves.size() && i < targets.size(); ++i) {
    const AnimationCurve& c = clip_->curves[i];
    SceneObject* target = targets[i].object.Get();
    if (!target) continue;
    Transform& tr = target->transform();
    auto colour = [&](auto apply) {
      if (auto* r = target->GetComponent<SpriteRenderer>()) apply(r->color);
      else if (auto* g = target->GetComponent<Graphic>()) apply(g->color);
    };
    // Sprite curves keep their frames in `sprites`, not `keys`, so there is no number to evaluate.
    const float v = c.property == AnimatedProperty::Sprite ? 0 : c.Evaluate(t);
    switch (c.property) {
      case AnimatedProperty::PositionX:
      case AnimatedProperty::PositionY: {
        // Set for every position curve whose object was found, so it can be dereferenced here.
        // With a rest x of 5, a key value of 2 puts the object at 7; the other axis is left as it
        // is.
        std::optional<Vec3>& kept = *targets[i].rest;
        if (!kept) kept = tr.localPosition();
        const Vec3 rest = *kept;
        Vec3 p = tr.localPosition();
        if (c.property == AnimatedProperty::PositionX) p.x = rest.x + v;
        else p.y = rest.y + v;
        tr.SetLocalPosition(p);
        break;
      }
      case AnimatedProperty::ScaleX: { Vec3 s = tr.localScale(); s.x = v; tr.SetLocalScale(s); break; }
      case AnimatedProperty::ScaleY: { Vec3 s = tr.localScale(); s.y = v; tr.SetLocalScale(s); break; }
      case AnimatedProperty::Rotation: { Vec3 e = tr.localEulerAngles(); e.z = v; tr.SetLocalEulerAngles(e); break; }
      case AnimatedProperty::ColorR: colour([v](Color& col) { col.r = v; }); break;
      case AnimatedProperty::ColorG: colour([v](Color& col) { col.g = v; }); break;
      case AnimatedProperty::ColorB: colour([v](Color& col) { col.b = v; }); break;
      case AnimatedProperty::Alpha: colour([v](Color& col) { col.a = v; }); break;
      case AnimatedProperty::Sprite:
        if (auto* r = target->GetComponent<SpriteRenderer>()) ShowSprite(r->sprite, c.SpriteAt(t));
        else if (auto* img = target->GetComponent<Image>()) ShowSprite(img->sprite, c.SpriteAt(t));
        break;
      case AnimatedProperty::Active: target->SetActive(v > 0.5f); break;
    }
  }
}

}  // namespace engine
