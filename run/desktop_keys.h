// Desktop keys stand in for taps: Left and A tap the left half of the
// screen (the hero turns), Right, D and Space the right half (it jumps), and
// Escape taps the resume button while it is up (paused), else the pause
// button. They
// become taps on the input path, so the game only ever sees taps. While a
// text field takes typing, keys are the field's and tap nothing. Losing the
// player's attention (the window's focus, a hidden browser tab) during play
// taps the pause button too, as Escape would; when paused already, or off
// play, it does nothing.
//
// KeyTap is the one mapping; DesktopKeys applies it to the keys the window
// delivers, input scripts apply it to their key commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/input/key.h"
#include "engine/scene/frame_system.h"

namespace engine {
class Application;
class Input;
class Scene;
struct Screen;
}  // namespace engine

class SyntheticTaps;

/// Where the key taps, in screen pixels; empty for keys that are no tap (or
/// Escape when neither button is active), and for every key while a text
/// field is being edited.
std::optional<engine::Vec2> KeyTap(const engine::Scene& scene, const engine::Screen& screen, engine::Key key);

/// Where a tap pauses play: the pause button's centre while it is up and the
/// game is not paused already; empty otherwise.
std::optional<engine::Vec2> PauseTap(const engine::Scene& scene);

/// The tap key named as input scripts write it ("Left", "Space", ...), or Unknown.
engine::Key KeyNamed(std::string_view name);
/// Any key a script may press: the tap keys and the text-editing keys
/// "Enter" and "Backspace"; Unknown for other names.
engine::Key ScriptKeyNamed(std::string_view name);

/// Turns the keys pressed in a frame, and a loss of focus, into taps (which
/// begin in the next frame).
class DesktopKeys : public engine::FrameSystem {
 public:
  DesktopKeys(engine::Scene& scene, engine::Input& input, const engine::Screen& screen,
              const engine::Application& application, SyntheticTaps& taps)
      : scene_(scene), input_(input), screen_(screen), application_(application), taps_(taps) {}

  /// Runs after Input has applied this frame's keys and the UI events.
  void BeginFrame() override;

 private:
  engine::Scene& scene_;
  engine::Input& input_;
  const engine::Screen& screen_;
  const engine::Application& application_;
  SyntheticTaps& taps_;
  uint64_t focusLosses_ = 0;
};
