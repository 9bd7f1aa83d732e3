#include "engine/anim/animator.h"

#include "engine/core/log.h"
#include "engine/core/reflection_json.h"
#include "engine/scene/scene.h"

namespace engine {

const TypeInfo& Animator::Type() {
  static const TypeInfo info =
      TypeInfo::Describe<Animator>("engine.Animator").Base(Behaviour::Type()).Field("speed", &Animator::speed);
  return info;
}

void Animator::EnsureStarted() {
  const AnimatorController* controller = runtimeAnimatorController.get();
  if (controller == initialised_) return;
  initialised_ = controller;
  values_.clear();
  current_ = nullptr;
  playback_.Reset();
  if (!controller) return;
  for (const auto& p : controller->parameters) values_[p.name] = p.defaultValue;
  if (!controller->states.empty()) Enter(controller->states.front());
}

const float* Animator::Parameter(const std::string& name, AnimatorParameterType type) const {
  const AnimatorController* controller = runtimeAnimatorController.get();
  if (controller)
    for (const auto& p : controller->parameters)
      if (p.name == name && p.type == type) {
        auto it = values_.find(name);
        return it == values_.end() ? &p.defaultValue : &it->second;
      }
  if (reported_.insert(name).second)
    Log::Warning("Animator on '" + gameObject().name() + "': parameter '" + name + "' does not exist");
  return nullptr;
}

float* Animator::Parameter(const std::string& name, AnimatorParameterType type) {
  EnsureStarted();
  return static_cast<const Animator*>(this)->Parameter(name, type) ? &values_[name] : nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (float* v = Parameter(name, AnimatorParameterType::Bool)) *v = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
  const float* v = Parameter(name, AnimatorParameterType::Bool);
  return v && *v != 0;
}
void Animator::SetTrigger(const std::string& name) {
  if (float* v = Parameter(name, AnimatorParameterType::Trigger)) *v = 1;
}
void Animator::ResetTrigger(const std::string& name) {
  if (float* v = Parameter(name, AnimatorParameterType::Trigger)) *v = 0;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (float* v = Parameter(name, AnimatorParameterType::Float)) *v = value;
}
float Animator::GetFloat(const std::string& name) const {
  const float* v = Parameter(name, AnimatorParameterType::Float);
  return v ? *v : 0;
}

void Animator::Enter(const AnimatorState& state) {
  current_ = &state;
  playback_.Start(state.clip);
  playback_.Sample(gameObject());
}

void Animator::Play(const std::string& stateName, int layer) {
  EnsureStarted();
  const AnimatorController* controller = runtimeAnimatorController.get();
  const AnimatorState* state = controller && layer == 0 ? controller->FindState(stateName) : nullptr;
  if (!state) {
    Log::Warning("Animator on '" + gameObject().name() + "': no state '" + stateName + "' to play");
    return;
  }
  Enter(*state);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer != 0 || !current_) return {};
  return {current_->name, playback_.normalizedTime()};
}

bool Animator::Holds(const AnimatorTransition& t) const {
  if (!t.from.empty() && (!current_ || t.from != current_->name)) return false;
  if (t.from.empty() && current_ && t.to == current_->name) return false;
  if (t.hasExitTime && playback_.normalizedTime() < t.exitTime) return false;
  for (const auto& c : t.conditions) {
    auto it = values_.find(c.parameter);
    const float v = it == values_.end() ? 0 : it->second;
    switch (c.mode) {
      case AnimatorConditionMode::If: if (v == 0) return false; break;
      case AnimatorConditionMode::IfNot: if (v != 0) return false; break;
      case AnimatorConditionMode::Greater: if (!(v > c.threshold)) return false; break;
      case AnimatorConditionMode::Less: if (!(v < c.threshold)) return false; break;
    }
  }
  return true;
}

void Animator::Advance(float dt) {
  EnsureStarted();
  const AnimatorController* controller = runtimeAnimatorController.get();
  if (!controller || !current_ || speed == 0) return;
  playback_.Advance(gameObject(), dt * speed * current_->speed);
  if (IsDestroyed() || runtimeAnimatorController.get() != controller) return;
  // Any-state transitions first, then the current state's, in order.
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& t : controller->transitions) {
      if ((pass == 0) != t.from.empty() || !Holds(t)) continue;
      const AnimatorState* target = controller->FindState(t.to);
      if (!target) continue;
      for (const auto& c : t.conditions)
        for (const auto& p : controller->parameters)
          if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) values_[p.name] = 0;
      Enter(*target);
      return;
    }
}

void Animator::Update() {
  const Time& t = scene().time();
  Advance(updateMode == UpdateMode::UnscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

}  // namespace engine
