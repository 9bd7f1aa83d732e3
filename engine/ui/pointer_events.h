// The pointer events of the UI event system, and the handler interfaces a
// behaviour implements to receive them. An event goes to the first object,
// from the hit element up through its parents, that has an active, enabled
// handler for it; every such handler on that object receives it, in
// component order.
#pragma once

#include "engine/core/math.h"

namespace engine {

class SceneObject;

struct PointerEventData {
  int pointerId = 0;
  /// Pixels from the screen's top-left.
  Vec2 position;
  Vec2 pressPosition;
  /// Movement since the last event of this pointer.
  Vec2 delta;
  /// The element under the pointer (the raycast hit), or null.
  SceneObject* pointerCurrentRaycast = nullptr;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};

/// Pressed and released over the same handler.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& event) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& event) = 0;
};

/// Dragging: begin once the pointer has moved past the drag threshold
/// while pressed, then every move, then end at release. A drag cancels the
/// click of that press.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData& event) = 0;
  virtual void OnEndDrag(PointerEventData&) {}
};

}  // namespace engine
