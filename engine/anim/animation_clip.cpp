/*
 * Builds clips from keyed curves, sprite frames and events, and samples the curves at a given
 * time. Curve and SpriteFrames sort by time on entry, and both samplers and Length rely on that
 * order. The builder calls return the clip itself so they can be chained.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i)
    if (time < keys[i].time) {
      const Keyframe& a = keys[i - 1];
      const Keyframe& b = keys[i];
      // Here a.time <= time < b.time, so the divisor is above zero even if other keys share a
      // time. Keys (0, 0) and (0.5, 10) at time 0.2 give 4.
      return Lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
    }
  return keys.back().value;
}

const std::shared_ptr<Sprite>& AnimationCurve::SpriteAt(float time) const {
  // Static, so the reference returned for an empty list stays valid.
  static const std::shared_ptr<Sprite> kNone;
  if (sprites.empty()) return kNone;
  const std::shared_ptr<Sprite>* shown = &sprites.front().sprite;
  // Frames switch without blending: with frames at 0, 0.1 and 0.2, time 0.15 shows the one at 0.1.
  // Times before the first frame show the first.
  for (const auto& f : sprites)
    if (f.time <= time) shown = &f.sprite;
  return *shown;
}

AnimationClip& AnimationClip::Curve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
  std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  curves.push_back({std::move(path), property, std::move(keys), {}});
  return *this;
}

AnimationClip& AnimationClip::SpriteFrames(std::string path, std::vector<SpriteKeyframe> frames) {
  std::sort(frames.begin(), frames.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  curves.push_back({std::move(path), AnimatedProperty::Sprite, {}, std::move(frames)});
  return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string functionName) {
  events.push_back({time, std::move(functionName)});
  return *this;
}

float AnimationClip::Length() const {
  // A positive length wins even when keys or events lie beyond it; otherwise the latest key, frame
  // or event sets the end.
  if (length > 0) return length;
  float end = 0;
  for (const auto& c : curves) {
    if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    if (!c.sprites.empty()) end = std::max(end, c.sprites.back().time);
  }
  for (const auto& e : events) end = std::max(end, e.time);
  return end;
}

}  // namespace engine
