// The animator: runs an AnimatorController on its object. Every frame (its
// Update) it advances the current state's clip by the frame time (scaled,
// or real time in UnscaledTime mode) times its speed, fires the clip's
// events, writes the clip's values, then takes at most one transition.
// A speed of 0 freezes it: no time passes and no transition is taken.
// Parameters unknown to the controller are reported once and ignored.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_playback.h"
#include "engine/scene/component.h"

namespace engine {

struct AnimatorStateInfo {
  std::string name;
  /// Passes of the state's clip played, plus the fraction of the current one.
  float normalizedTime = 0;
  bool IsName(std::string_view stateName) const { return name == stateName; }
};

class Animator : public Behaviour {
  ENGINE_REFLECTED
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  std::shared_ptr<AnimatorController> runtimeAnimatorController;
  float speed = 1;
  UpdateMode updateMode = UpdateMode::Normal;

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;

  /// Jumps to a state now (layer 0 only), restarting its clip.
  void Play(const std::string& stateName, int layer = 0);
  /// The current state of a layer (only layer 0 exists).
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

  /// One update of `dt` seconds (before speed); Update calls it.
  void Advance(float dt);

 protected:
  void Update() override;

 private:
  // The controller reduced to numbers when the animator first runs it (and
  // again when it grows), so that an update compares no names. A parameter
  // is known by its slot: the index of the first parameter of its name, as
  // parameters of one name share one value. A state's name is known by the
  // index of the first state of that name.
  struct CompiledCondition {
    int slot;              // -1: no parameter of that name; it reads as 0
    bool consumesTrigger;  // a trigger of that name exists, and is reset when the transition fires
  };
  struct CompiledTransition {
    int from;  // -1: from any state; else the name of a state, kNoState when no state has it
    int to;    // the name of the target state, kNoState when no state has it
    std::vector<CompiledCondition> conditions;
  };
  static constexpr int kNoState = -2;

  float* Parameter(const std::string& name, AnimatorParameterType type);
  const float* Parameter(const std::string& name, AnimatorParameterType type) const;
  void Compile(const AnimatorController& controller);
  int FirstParameterNamed(const AnimatorController& controller, const std::string& name) const;
  int FirstStateNamed(const AnimatorController& controller, const std::string& name) const;
  bool Holds(const AnimatorTransition& t, const CompiledTransition& compiled) const;
  void Enter(int state);
  void EnsureStarted();
  const AnimatorState* current() const;

  const AnimatorController* initialised_ = nullptr;
  std::vector<float> values_;      // by parameter slot
  std::vector<int> parameterSlots_;  // by parameter
  std::vector<int> stateNames_;      // by state
  std::vector<CompiledTransition> transitions_;  // by transition
  int current_ = -1;  // the current state's index; -1 before the first
  ClipPlayback playback_;
  mutable std::set<std::string> reported_;
};

}  // namespace engine
