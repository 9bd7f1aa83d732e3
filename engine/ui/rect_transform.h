// The placement of a UI element inside its parent's rectangle: anchors (a
// region of the parent, 0..1 from its lower-left), a pivot (0..1 of the
// element), the pivot's position from the anchors (anchoredPosition) and
// the size beyond the anchored region (sizeDelta). Offsets are the same
// placement seen as the distances of the corners from the anchors. The
// object's local scale scales the element about its pivot, children
// included; rotation is not applied to UI.
//
// Canvas units have y upwards from the canvas's lower-left; the screen rect
// is in pixels from the screen's top-left.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;
class SceneObject;

class RectTransform : public Component {
  ENGINE_REFLECTED
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 offset);
  void SetOffsetMax(Vec2 offset);
  /// Stretches over the whole parent.
  void Stretch();

  /// The element's size in its own units (before scaling).
  Vec2 size() const;
  /// Sets the size, keeping the anchors: sizeDelta absorbs the difference.
  void SetSize(Vec2 size);
  /// The rectangle in canvas units, scaled.
  Rect canvasRect() const;
  /// The rectangle on screen, in pixels from the top-left.
  Rect screenRect() const;
  /// The root canvas above (or on) this element, or null.
  Canvas* rootCanvas() const;

 private:
  struct Layout {
    Rect rect;    // canvas units
    Vec2 scale;   // canvas units per own unit
    Vec2 size;    // own units, as size() gives it
  };
  Layout ComputeLayout() const;
  Vec2 ParentSize() const;
};

/// The element's RectTransform, added when missing.
RectTransform& UiRect(SceneObject& object);

}  // namespace engine
