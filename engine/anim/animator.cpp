/*
 * Steps a state machine over animation clips and serves its named parameters. Calls that change
 * the animator pass through EnsureStarted first: it starts over when the controller pointer
 * differs and recompiles when the controller's lists changed size, so that the indices used
 * afterwards fit the controller. Advance then moves the clip, lets its events run and looks for
 * one transition with Holds. Enter is the way into a state, whether at the start, from Play or by
 * a transition. Const reads never start the machine and fall back on the controller's defaults.
 */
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

// The pointer tells whether the same controller is in use, and the three sizes whether it has
// grown. An edit that keeps the sizes, such as renaming a parameter, does not trigger a recompile.
void Animator::EnsureStarted() {
  const AnimatorController* controller = runtimeAnimatorController.get();
  if (controller == initialised_) {
    if (controller && (parameterSlots_.size() != controller->parameters.size() ||
                       stateNames_.size() != controller->states.size() ||
                       transitions_.size() != controller->transitions.size()))
      Compile(*controller);
    return;
  }
  initialised_ = controller;
  values_.clear();
  // With no slots left, Compile counts no parameter as known and gives each one its default, so
  // nothing carries over from the previous controller.
  parameterSlots_.clear();
  stateNames_.clear();
  transitions_.clear();
  current_ = -1;
  playback_.Reset();
  if (!controller) return;
  Compile(*controller);
  if (!controller->states.empty()) Enter(0);
}

int Animator::FirstParameterNamed(const AnimatorController& controller, const std::string& name) const {
  for (size_t i = 0; i < controller.parameters.size(); ++i)
    if (controller.parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animator::FirstStateNamed(const AnimatorController& controller, const std::string& name) const {
  for (size_t i = 0; i < controller.states.size(); ++i)
    if (controller.states[i].name == name) return static_cast<int>(i);
  return kNoState;
}

// Parameters below `known` keep their values, so a controller that grows while running loses none;
// the rest get their defaults. For parameters named run, jump, run the slots are 0, 1, 0: both run
// entries share values_[0], and the later default is written last.
void Animator::Compile(const AnimatorController& controller) {
  const size_t known = parameterSlots_.size();  // parameters already holding values
  parameterSlots_.clear();
  for (const auto& p : controller.parameters) parameterSlots_.push_back(FirstParameterNamed(controller, p.name));
  values_.resize(controller.parameters.size());
  for (size_t i = known; i < controller.parameters.size(); ++i)
    values_[static_cast<size_t>(parameterSlots_[i])] = controller.parameters[i].defaultValue;
  stateNames_.clear();
  for (const auto& s : controller.states) stateNames_.push_back(FirstStateNamed(controller, s.name));
  transitions_.clear();
  for (const auto& t : controller.transitions) {
    // An unknown `from` becomes -2, which equals neither -1 nor any state index, so that
    // transition can never fire.
    CompiledTransition compiled{t.from.empty() ? -1 : FirstStateNamed(controller, t.from),
                                FirstStateNamed(controller, t.to), {}};
    for (const auto& c : t.conditions) {
      // True only if a parameter of that name exists, so its slot is not -1. Advance relies on
      // this when it resets the trigger without checking the slot.
      bool trigger = false;
      for (const auto& p : controller.parameters)
        trigger = trigger || (p.name == c.parameter && p.type == AnimatorParameterType::Trigger);
      compiled.conditions.push_back({FirstParameterNamed(controller, c.parameter), trigger});
    }
    transitions_.push_back(std::move(compiled));
  }
}

const AnimatorState* Animator::current() const {
  // A controller swapped in since the last update has no current state yet
  // (and the one before may be gone).
  if (current_ < 0 || !initialised_ || initialised_ != runtimeAnimatorController.get()) return nullptr;
  return &initialised_->states[static_cast<size_t>(current_)];
}

// Name and type must both match: asking for a Float by the name of a Bool counts as missing, gives
// null and is logged once per name.
const float* Animator::Parameter(const std::string& name, AnimatorParameterType type) const {
  const AnimatorController* controller = runtimeAnimatorController.get();
  if (controller)
    for (size_t i = 0; i < controller->parameters.size(); ++i) {
      const AnimatorParameter& p = controller->parameters[i];
      if (p.name != name || p.type != type) continue;
      // A const read cannot compile, so a parameter added since the last compile also answers with
      // its default.
      if (controller != initialised_ || i >= parameterSlots_.size()) return &p.defaultValue;  // not run yet
      return &values_[static_cast<size_t>(parameterSlots_[i])];
    }
  if (reported_.insert(name).second)
    Log::Warning("Animator on '" + gameObject().name() + "': parameter '" + name + "' does not exist");
  return nullptr;
}

float* Animator::Parameter(const std::string& name, AnimatorParameterType type) {
  // Starting first makes the const overload return a pointer into values_. Without it the cast
  // would let a setter overwrite the default inside the controller, which other animators may
  // share.
  EnsureStarted();
  return const_cast<float*>(static_cast<const Animator*>(this)->Parameter(name, type));
}

void Animator::SetBool(const std::string& name, bool value) {
  if (float* v = Parameter(name, AnimatorParameterType::Bool)) *v = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
  const float* v = Parameter(name, AnimatorParameterType::Bool);
  return v && *v != 0;
}
// The value stays set across updates until a transition testing it is taken or ResetTrigger clears
// it.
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

// Sampling at once shows the new state's first values in the same frame; its events at time 0 wait
// for the next Advance.
void Animator::Enter(int state) {
  current_ = state;
  playback_.Start(initialised_->states[static_cast<size_t>(state)].clip);
  playback_.Sample(gameObject());
}

void Animator::Play(const std::string& stateName, int layer) {
  EnsureStarted();
  const AnimatorController* controller = runtimeAnimatorController.get();
  const int state = controller && layer == 0 ? FirstStateNamed(*controller, stateName) : kNoState;
  if (state == kNoState) {
    Log::Warning("Animator on '" + gameObject().name() + "': no state '" + stateName + "' to play");
    return;
  }
  Enter(state);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  const AnimatorState* state = current();
  if (layer != 0 || !state) return {};
  return {state->name, playback_.normalizedTime()};
}

bool Animator::Holds(const AnimatorTransition& t, const CompiledTransition& compiled) const {
  // Reduced to the first state of that name, so states sharing a name also share their outgoing
  // transitions.
  const int currentName = current_ >= 0 ? stateNames_[static_cast<size_t>(current_)] : kNoState;
  if (compiled.from != -1 && (current_ < 0 || compiled.from != currentName)) return false;
  // Keeps an any-state transition from restarting its own target on every update while its
  // conditions still hold.
  if (compiled.from == -1 && current_ >= 0 && compiled.to == currentName) return false;
  // The time is not wrapped, so once reached, an exit time stays reached: with a 2 s clip and
  // exitTime 0.75 this passes from 1.5 s on, later loops included.
  if (t.hasExitTime && playback_.normalizedTime() < t.exitTime) return false;
  for (size_t i = 0; i < compiled.conditions.size(); ++i) {
    const int slot = compiled.conditions[i].slot;
    // A missing parameter reads as 0, so IfNot holds on it, and so does Less with a threshold
    // above 0.
    const float v = slot < 0 ? 0 : values_[static_cast<size_t>(slot)];
    const AnimatorCondition& c = t.conditions[i];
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
  // EnsureStarted has already run, so even at speed 0 the first state is entered and its opening
  // values are shown.
  if (!controller || current_ < 0 || speed == 0) return;
  playback_.Advance(gameObject(), dt * speed * current()->speed);
  // The clip's events run arbitrary behaviour code, which may destroy this animator or swap its
  // controller; the indices below would then no longer apply.
  if (IsDestroyed() || runtimeAnimatorController.get() != controller) return;
  EnsureStarted();  // the clip's events may have grown the controller
  // Any-state transitions first, then the current state's, in order.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < transitions_.size(); ++i) {
      const CompiledTransition& compiled = transitions_[i];
      // Pass 0 takes the transitions whose from is -1, pass 1 all others; a target that no state
      // matches is skipped in both.
      if ((pass == 0) != (compiled.from == -1) || compiled.to == kNoState) continue;
      if (!Holds(controller->transitions[i], compiled)) continue;
      // Only the triggers tested by the transition taken are cleared; others stay set for a later
      // update.
      for (const CompiledCondition& c : compiled.conditions)
        if (c.consumesTrigger) values_[static_cast<size_t>(c.slot)] = 0;
      Enter(compiled.to);
      return;
    }
}

void Animator::Update() {
  const Time& t = scene().time();
  Advance(updateMode == UpdateMode::UnscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

}  // namespace engine
