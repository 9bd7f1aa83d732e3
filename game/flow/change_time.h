// Conversion between seconds and (minutes, seconds) for the game clock.
#pragma once

#include "engine/core/math.h"

class ChangeTime {
 public:
  /// (second / 60, second % 60), truncated toward zero.
  static engine::Vec2 GetMinute(int second) {
    return {static_cast<float>(second / 60), static_cast<float>(second % 60)};
  }
  /// minutes x 60 + seconds, truncated toward zero.
  static int GetSecond(engine::Vec2 minuteSecond) {
    return static_cast<int>(minuteSecond.x * 60 + minuteSecond.y);
  }
};
