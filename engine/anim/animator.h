// The animator: runs an AnimatorController on its object. Every frame (its
// Update) it advances the current state's clip by the frame time (scaled,
// or real time in UnscaledTime mode) times its speed, fires the clip's
// events, writes the clip's values, then takes at most one transition.
// A speed of 0 freezes it: no time passes and no transition is taken.
// Parameters unknown to the controller are reported once and ignored.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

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
  float* Parameter(const std::string& name, AnimatorParameterType type);
  const float* Parameter(const std::string& name, AnimatorParameterType type) const;
  bool Holds(const AnimatorTransition& t) const;
  void Enter(const AnimatorState& state);
  void EnsureStarted();

  std::map<std::string, float> values_;
  const AnimatorController* initialised_ = nullptr;
  const AnimatorState* current_ = nullptr;
  ClipPlayback playback_;
  mutable std::set<std::string> reported_;
};

}  // namespace engine
