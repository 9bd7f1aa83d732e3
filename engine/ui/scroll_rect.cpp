#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/core/reflection_json.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const TypeInfo& ScrollRect::Type() {
  static const TypeInfo info = TypeInfo::Describe<ScrollRect>("engine.ScrollRect")
                                   .Base(UIBehaviour::Type())
                                   .Field("horizontal", &ScrollRect::horizontal)
                                   .Field("vertical", &ScrollRect::vertical);
  return info;
}

namespace {

// How far content [lo, lo + size] must move to keep the viewport
// [vlo, vlo + vsize] covered, or (when smaller) to sit at `alignHigh` end.
float Correction(float lo, float size, float vlo, float vsize, bool alignHigh) {
  if (size <= vsize) return alignHigh ? (vlo + vsize) - (lo + size) : vlo - lo;
  if (lo > vlo) return vlo - lo;
  if (lo + size < vlo + vsize) return (vlo + vsize) - (lo + size);
  return 0;
}

}  // namespace

void ScrollRect::ScrollBy(Vec2 pixels) {
  RectTransform* c = content.Get();
  if (!c) return;
  RectTransform& view = UiRect(gameObject());
  const Canvas* canvas = view.rootCanvas();
  const float k = canvas ? canvas->scaleFactor() : 1;
  // Canvas units per unit of the content's parent space.
  const Rect before = c->canvasRect();
  const float unitsX = c->size().x != 0 ? before.width / c->size().x : 1;
  const float unitsY = c->size().y != 0 ? before.height / c->size().y : 1;
  if (horizontal) c->anchoredPosition.x += pixels.x / k / unitsX;
  if (vertical) c->anchoredPosition.y -= pixels.y / k / unitsY;
  const Rect r = c->canvasRect(), v = view.canvasRect();
  if (horizontal) c->anchoredPosition.x += Correction(r.x, r.width, v.x, v.width, false) / unitsX;
  if (vertical) c->anchoredPosition.y += Correction(r.y, r.height, v.y, v.height, true) / unitsY;
}

}  // namespace engine
