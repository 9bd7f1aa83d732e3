/*
 * Feeds made-up touches into the engine's input and finds where to aim them on the UI.
 */
#include "run/synthetic_taps.h"

#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/printable.h"

using engine::Printable;

// Ids count down from -1000, so the next touch gets -1001. Both events are fed at once.
void SyntheticTaps::Tap(engine::Vec2 pixels) {
  const int64_t pointer = nextPointer_--;
  using Kind = engine::InputEvent::Kind;
  input_.Feed({Kind::Down, pointer, pixels, engine::Key::Unknown, {}});
  input_.Feed({Kind::Up, pointer, pixels, engine::Key::Unknown, {}});
}

void SyntheticTaps::Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
  const int64_t pointer = nextPointer_--;
  input_.Feed({engine::InputEvent::Kind::Down, pointer, from, engine::Key::Unknown, {}});
  // At least one frame: with 0, StepDrags would divide by zero and `done` would never equal
  // `frames`, so the touch would never lift.
  drags_.push_back({pointer, from, to, frames < 1 ? 1 : frames, 0});
}

void SyntheticTaps::StepDrags() {
  using Kind = engine::InputEvent::Kind;
  for (Dragging& d : drags_) {
    ++d.done;
    // A drag from x 0 to 100 over 4 frames moves to 25, 50, 75 and 100, and lifts in the same step
    // as the last move.
    const engine::Vec2 at = engine::Lerp(d.from, d.to, static_cast<float>(d.done) / static_cast<float>(d.frames));
    input_.Feed({Kind::Move, d.pointer, at, engine::Key::Unknown, {}});
    if (d.done == d.frames) input_.Feed({Kind::Up, d.pointer, d.to, engine::Key::Unknown, {}});
  }
  // Removed after the loop, since erasing within it would invalidate the iteration.
  std::erase_if(drags_, [](const Dragging& d) { return d.done == d.frames; });
}

std::optional<engine::Vec2> ActiveUiCentre(const engine::Scene& scene, std::string_view name) {
  const engine::SceneObject* object = scene.Find(name);
  if (!object) {
    engine::Log::Error("No active object named '" + Printable(name) + "' to click");
    return std::nullopt;
  }
  const auto* rect = object->GetComponent<engine::RectTransform>();
  if (!rect) {
    engine::Log::Error(std::string("'").append(Printable(name)).append("' is not a UI element and cannot be clicked"));
    return std::nullopt;
  }
  return rect->screenRect().Center();
}
