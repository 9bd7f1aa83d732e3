// Plays an input script back: each command is fed at its frame through the
// same input path as real touches. `click` presses and releases on the
// centre of the active UI object of that name (an inactive name is one
// error line and the run goes on; a name that no UI object of the scene has
// is remembered as bad input for the end of the run); `key` taps where that
// desktop key taps, and a key that taps nothing (Enter, Backspace) is
// pressed instead; `type` types its text into the focused text field;
// `drag` presses, moves over the next frames and lifts.
#pragma once

#include <vector>

#include "run/frame_driver.h"
#include "app/input_script.h"

namespace engine {
class Scene;
struct Screen;
}  // namespace engine

class SyntheticTaps;

class ScriptPlayer : public FrameDriver {
 public:
  ScriptPlayer(std::vector<ScriptCommand> commands, const engine::Scene& scene, const engine::Screen& screen,
               SyntheticTaps& taps);

  void BeforeFrame(int64_t frame) override;
  /// Moves the drags under way a step; BeforeFrame does it too, so call it
  /// only in the frames another driver plays.
  void AdvanceDrags();
  /// True when a command is due at `frame`.
  bool HasCommandAt(int64_t frame) const { return next_ < commands_.size() && commands_[next_].frame == frame; }

  /// The clicks whose name no UI object of the scene has, even now; empty
  /// when every clicked name exists.
  std::vector<const ScriptCommand*> UnknownClicks() const;

 private:
  std::vector<ScriptCommand> commands_;  // in frame order
  size_t next_ = 0;
  std::vector<const ScriptCommand*> unmatched_;  // clicks that found no object of their name
  const engine::Scene& scene_;
  const engine::Screen& screen_;
  SyntheticTaps& taps_;
};
