// A data asset of tuning values: one for normal play, one for power-ups
// (whose speed level is also the ceiling of the game's speed level).
#pragma once

#include "engine/core/reflection.h"

struct SettingGamePlay {
  ENGINE_RECORD
  float speedSpawnBonus = 3;      // factor on the launch interval: larger is slower
  float scaleSpeedFruit = 1.2f;   // factor on fruit motion
  float scaleTimeSmooth = 0.3f;   // slow motion: multiplies motion and level growth, divides the clock tick
  int xScore = 1;                 // points per fruit
  float startTimeScaleLevel = 1;  // default: start and floor of the speed level; effect: its ceiling
};
