// The 3-2-1 after a resume: the pause screen goes, a big number counts down
// over the play field on real time, and only then does play go on (the
// screen manager's ResumePlay, heard on `done`); the game stays paused
// through the count, the hero's taps included. Pausing again during the
// count cancels it. Each number pops in, unless the player asked for
// reduced motion. Headless runs count on their fixed frame time, so a
// replay resumes on the same frame as the game it records.
#pragma once

#include "engine/core/callback_list.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Text;
}

class ResumeCountdown : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// What shows while counting (the number on its plate), and the number.
  engine::Ref<engine::SceneObject> face;
  engine::Ref<engine::Text> number;
  int from = 3;
  /// Real seconds each number shows.
  float step = 0.8f;
  engine::CallbackList<> done;

  void Begin();
  /// Stops a count under way, without `done`; whether there was one.
  bool Cancel();
  bool counting() const { return counting_; }
  /// The number on show (0 when none).
  int shown() const { return shown_; }

 protected:
  void OnDisable() override { Cancel(); }
  void LateUpdate() override;

 private:
  void ShowNumber(int value);

  bool counting_ = false;
  float elapsed_ = 0;
  int shown_ = 0;
};
