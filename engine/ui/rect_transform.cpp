/*
 * Resolves anchors, pivot, position and size delta into rectangles, each element against the
 * RectTransform of its direct parent. ComputeLayout recurses to the topmost element of that chain
 * and hands each child its parent's rectangle, accumulated scale and unscaled size on the way
 * back. No result is cached, so a changed field counts from the next query on. screenRect turns
 * the canvas rectangle into pixels and flips y.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

const TypeInfo& RectTransform::Type() {
  static const TypeInfo info = TypeInfo::Describe<RectTransform>("engine.RectTransform").Base(Component::Type());
  return info;
}

RectTransform& UiRect(SceneObject& object) {
  if (auto* r = object.GetComponent<RectTransform>()) return *r;
  return object.AddComponent<RectTransform>();
}

namespace {

const RectTransform* ParentRect(const SceneObject& object) {
  return object.parent() ? object.parent()->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

Vec2 RectTransform::ParentSize() const {
  const RectTransform* parent = ParentRect(gameObject());
  return parent ? parent->size() : Vec2{};
}

Vec2 RectTransform::size() const {
  // Only a canvas without a parent rectangle takes the canvas's size; a nested one is laid out
  // like other elements. A root without a canvas has a zero parent size, which leaves just
  // sizeDelta.
  if (auto* canvas = gameObject().GetComponent<Canvas>(); canvas && !ParentRect(gameObject())) return canvas->size();
  const Vec2 p = ParentSize();
  return {(anchorMax.x - anchorMin.x) * p.x + sizeDelta.x, (anchorMax.y - anchorMin.y) * p.y + sizeDelta.y};
}

void RectTransform::SetSize(Vec2 s) {
  const Vec2 p = ParentSize();
  // With a parent 200 wide and anchors at 0.25 and 0.75, the anchors already give 100, so a width
  // of 150 stores a sizeDelta of 50.
  sizeDelta = {s.x - (anchorMax.x - anchorMin.x) * p.x, s.y - (anchorMax.y - anchorMin.y) * p.y};
}

Vec2 RectTransform::offsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 offset) {
  // Read before sizeDelta changes, since it depends on it; this corner then stays put. From
  // offsets -40 and 60 with a centred pivot, a new minimum of 0 gives size 60 and position 30, so
  // the maximum is still 60.
  const Vec2 max = offsetMax();
  sizeDelta = max - offset;
  anchoredPosition = {offset.x + sizeDelta.x * pivot.x, offset.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMax(Vec2 offset) {
  const Vec2 min = offsetMin();
  sizeDelta = offset - min;
  anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {};
}

RectTransform::Layout RectTransform::ComputeLayout() const {
  const Vec3 s = gameObject().transform().localScale();
  const RectTransform* parent = ParentRect(gameObject());
  if (!parent) {
    // A root: the canvas itself covers the whole screen, unscaled.
    const Vec2 sz = size();
    return {{0, 0, sz.x, sz.y}, {1, 1}, sz};
  }
  // The parent's layout carries its size, so the climb to the root is made once.
  const Layout up = parent->ComputeLayout();
  const Vec2 psize = up.size;
  const Vec2 pivotLocal{(anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * psize.x + anchoredPosition.x,
                        (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * psize.y + anchoredPosition.y};
  // The pivot's place is scaled by the ancestors only. The element's own scale enters below, in
  // its width and height, so it grows about the pivot without moving it.
  const Vec2 pivotCanvas{up.rect.x + pivotLocal.x * up.scale.x, up.rect.y + pivotLocal.y * up.scale.y};
  const Vec2 scale{up.scale.x * s.x, up.scale.y * s.y};
  const Vec2 sz{(anchorMax.x - anchorMin.x) * psize.x + sizeDelta.x, (anchorMax.y - anchorMin.y) * psize.y + sizeDelta.y};
  const float w = sz.x * scale.x, h = sz.y * scale.y;
  return {{pivotCanvas.x - pivot.x * w, pivotCanvas.y - pivot.y * h, w, h}, scale, sz};
}

Rect RectTransform::canvasRect() const { return ComputeLayout().rect; }

Rect RectTransform::screenRect() const {
  const Rect r = canvasRect();
  const Canvas* canvas = rootCanvas();
  const float k = canvas ? canvas->scaleFactor() : 1;
  // With canvas height 600 and factor 2, a rectangle at y 100 and 50 high has its top at 1200 -
  // 300 = 900 pixels.
  const float screenHeight = canvas ? canvas->size().y * k : r.height;
  return {r.x * k, screenHeight - (r.y + r.height) * k, r.width * k, r.height * k};
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // The climb doesn't stop at the first canvas: the last one found is the topmost.
  for (const SceneObject* o = &gameObject(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

}  // namespace engine
