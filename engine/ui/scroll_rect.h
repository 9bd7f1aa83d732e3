// A scroll area: dragging over it moves its content rectangle, horizontally
// and/or vertically, kept so that the content never leaves the viewport
// (this element's own rectangle) with a gap: content larger than the
// viewport stays covering it; smaller content stays at the top-left.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class RectTransform;

class ScrollRect : public UIBehaviour, public IDragHandler {
  ENGINE_REFLECTED
 public:
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;

  /// Moves the content by `pixels` (screen pixels, y down), then clamps it.
  void ScrollBy(Vec2 pixels);
  void OnDrag(PointerEventData& event) override { ScrollBy(event.delta); }
};

}  // namespace engine
