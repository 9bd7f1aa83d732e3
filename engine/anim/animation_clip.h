// An animation clip: curves that drive properties of an object tree over
// time, and events at clip times. A curve names its target by path (child
// names joined by '/', empty for the animated object itself) and a
// property; keys are interpolated linearly, sprite frames and the active
// flag step. Positions are offsets from where the target stood when the
// clip first touched it, so one clip serves objects placed anywhere.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

enum class AnimatedProperty {
  PositionX, PositionY,        // offsets of the local position
  ScaleX, ScaleY,              // local scale
  Rotation,                    // local z angle, degrees
  ColorR, ColorG, ColorB, Alpha,  // of the target's sprite renderer or UI graphic
  Sprite,                      // the sprite renderer's or image's sprite
  Active,                      // the target's own active flag (value > 0.5)
};

struct Keyframe {
  float time;
  float value;
};

struct SpriteKeyframe {
  float time;
  std::shared_ptr<engine::Sprite> sprite;
};

struct AnimationCurve {
  std::string path;
  AnimatedProperty property;
  std::vector<Keyframe> keys;           // every property but Sprite
  std::vector<SpriteKeyframe> sprites;  // Sprite
  /// The value at `time` (keys sorted by time); clamps outside the keys.
  float Evaluate(float time) const;
  /// The sprite frame showing at `time`.
  const std::shared_ptr<engine::Sprite>& SpriteAt(float time) const;
};

/// At `time` in the clip, calls the operation named `functionName` (from
/// the reflection table) on the behaviours of the animated object.
struct AnimationEvent {
  float time;
  std::string functionName;
};

struct AnimationClip {
  std::string name;
  /// Seconds; 0 takes the last key or event time.
  float length = 0;
  bool loop = false;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;

  AnimationClip& Curve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
  AnimationClip& SpriteFrames(std::string path, std::vector<SpriteKeyframe> frames);
  AnimationClip& Event(float time, std::string functionName);
  float Length() const;
};

}  // namespace engine
