/*
 * Notes the panel's designed width on waking, then in each late update works out the width that
 * suits the canvas and leaves the height alone.
 */
#include "content/screens/wide_arrangement.h"

#include <algorithm>

#include "engine/core/reflection_json.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace content {

namespace {

/// Canvas units kept clear either side of a widened panel.
constexpr float kSideMargin = 60;

}  // namespace

const engine::TypeInfo& WideArrangement::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<WideArrangement>("content.WideArrangement")
                                           .Base(engine::Behaviour::Type())
                                           .Field("wideWidth", &WideArrangement::wideWidth);
  return info;
}

// Measured before LateUpdate can widen the panel; later, a widened width could pass for the
// designed one.
void WideArrangement::Awake() { designedWidth_ = engine::UiRect(gameObject()).size().x; }

void WideArrangement::LateUpdate() {
  engine::RectTransform& rect = engine::UiRect(gameObject());
  const engine::Canvas* canvas = rect.rootCanvas();
  if (!canvas) return;
  const engine::Vec2 room = canvas->size();
  // With 900 designed and 1500 wanted, a canvas 1400 wide gives 1280; one 1000 wide would give
  // 880, so 900 stays.
  const float width =
      room.x > room.y ? std::max(designedWidth_, std::min(wideWidth, room.x - 2 * kSideMargin)) : designedWidth_;
  const engine::Vec2 size = rect.size();
  if (size.x != width) rect.SetSize({width, size.y});
}

}  // namespace content
