#include "run/synthetic_taps.h"

#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/printable.h"

using engine::Printable;

void SyntheticTaps::Tap(engine::Vec2 pixels) {
  const int64_t pointer = nextPointer_--;
  using Kind = engine::InputEvent::Kind;
  input_.Feed({Kind::Down, pointer, pixels, engine::Key::Unknown, {}});
  input_.Feed({Kind::Up, pointer, pixels, engine::Key::Unknown, {}});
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
