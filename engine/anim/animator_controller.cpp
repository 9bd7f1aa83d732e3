/*
 * Fills a controller through chained calls that append to its lists, and finds states by name. The
 * order of the calls matters, since the animator starts in the first state and tries transitions
 * in list order.
 */
#include "engine/anim/animator_controller.h"

namespace engine {

AnimatorController& AnimatorController::Bool(std::string name, bool value) {
  parameters.push_back({std::move(name), AnimatorParameterType::Bool, value ? 1.0f : 0.0f});
  return *this;
}

AnimatorController& AnimatorController::Trigger(std::string name) {
  parameters.push_back({std::move(name), AnimatorParameterType::Trigger, 0});
  return *this;
}

AnimatorController& AnimatorController::Float(std::string name, float value) {
  parameters.push_back({std::move(name), AnimatorParameterType::Float, value});
  return *this;
}

AnimatorController& AnimatorController::State(std::string name, std::shared_ptr<AnimationClip> clip, float speed) {
  states.push_back({std::move(name), std::move(clip), speed});
  return *this;
}

AnimatorController& AnimatorController::Transition(AnimatorTransition transition) {
  transitions.push_back(std::move(transition));
  return *this;
}

// Returns the first match, as a pointer into `states`: adding a state may move the storage and
// leave that pointer, which an animator keeps as its current state, dangling.
const AnimatorState* AnimatorController::FindState(const std::string& name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace engine
