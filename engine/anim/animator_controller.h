// The state machine an animator runs: parameters (bool, trigger, float),
// states that each play a clip at a speed, and transitions between them.
// A transition fires when all its conditions hold and, if it has an exit
// time, once the state has played that fraction of its clip. Transitions
// from "any state" (an empty `from`) are checked first, then the current
// state's, each in the order added; the first that holds is taken and
// consumes the triggers its conditions used. One transition per update.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger, Float };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type;
  float defaultValue = 0;  // bools and triggers: non-zero is true
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
  AnimatorConditionMode mode;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  /// Fraction of the state's clip (1: its end).
  float exitTime = 1;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  float speed = 1;
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  /// The first state is the default one.
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;

  AnimatorController& Bool(std::string name, bool value = false);
  AnimatorController& Trigger(std::string name);
  AnimatorController& Float(std::string name, float value = 0);
  AnimatorController& State(std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1);
  AnimatorController& Transition(AnimatorTransition transition);

  const AnimatorState* FindState(const std::string& name) const;
};

}  // namespace engine
