// Taps made by the program itself (input scripts, desktop keys, the bot),
// fed through the engine's Input exactly like fingers, so that the game and
// the UI event system cannot tell them from real touches. A tap is a press
// and a release at one point: the touch shows Began in the frame after it is
// fed and Ended in the one after that.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Input;
class Scene;
}  // namespace engine

class SyntheticTaps {
 public:
  explicit SyntheticTaps(engine::Input& input) : input_(input) {}

  /// A tap at a point in pixels from the screen's top-left.
  void Tap(engine::Vec2 pixels);
  /// A touch pressed at `from` now, moved a step further towards `to` at
  /// each of the next `frames` StepDrags and lifted at `to` with the last.
  void Drag(engine::Vec2 from, engine::Vec2 to, int frames);
  /// Feeds the next step of every drag under way; once a frame, before
  /// that frame's new taps and drags.
  void StepDrags();
  /// The input the taps go to, which also takes scripted keys and text.
  engine::Input& input() const { return input_; }

 private:
  engine::Input& input_;
  // Each tap gets a pointer of its own, so several taps in one frame all
  // begin in that frame; negative ids stay clear of fingers and the mouse.
  int64_t nextPointer_ = -1000;

  struct Dragging {
    int64_t pointer;
    engine::Vec2 from, to;
    int frames, done;
  };
  std::vector<Dragging> drags_;
};

/// The centre, in screen pixels, of the active UI object with that
/// scene-object name; empty (with one error line naming it) when no active
/// object has the name or it is not a UI element.
std::optional<engine::Vec2> ActiveUiCentre(const engine::Scene& scene, std::string_view name);
