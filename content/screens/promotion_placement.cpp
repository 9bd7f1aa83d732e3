/*
 * Moves the object it sits on between two placements as the screen's shape changes. The portrait
 * one is read from the object's own rect on waking; the wide one is worked out from the canvas
 * width each frame, so a resize or rotation needs no event.
 */
#include "content/screens/promotion_placement.h"

#include <algorithm>

#include "engine/core/reflection_json.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace content {

namespace {

constexpr float kColumnHalfWidth = 540;  // the portrait layout: 1080 canvas units, centred
constexpr float kGap = 40;               // from the column, the margin's edge and the foot

}  // namespace

const engine::TypeInfo& PromotionPlacement::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<PromotionPlacement>("content.PromotionPlacement")
                                           .Base(engine::Behaviour::Type())
                                           .Field("wideMaxWidth", &PromotionPlacement::wideMaxWidth);
  return info;
}

void PromotionPlacement::Awake() {
  // The rect must already hold its portrait placement here, since LateUpdate may overwrite it
  // later. Only anchorMin is kept, so the placement has to use a point anchor, not a stretched
  // one.
  const engine::RectTransform& rect = engine::UiRect(gameObject());
  tall_ = {rect.anchorMin, rect.anchoredPosition, rect.sizeDelta};
}

PromotionPlacement::Placement PromotionPlacement::WidePlacement(float canvasWidth) const {
  const float margin = canvasWidth / 2 - kColumnHalfWidth;
  const float width = std::clamp(margin - 2 * kGap, 0.0f, wideMaxWidth);
  // On a canvas 2340 wide the margin is 630 and the picture 550 by 275, centred 855 right of the
  // middle and 177.5 up, so its foot is 40 above the edge. Up to a width of 1240 the clamp gives
  // size zero.
  return {{0.5f, 0}, {kColumnHalfWidth + margin / 2, kGap + width / 4}, {width, width / 2}};
}

void PromotionPlacement::LateUpdate() {
  engine::RectTransform& rect = engine::UiRect(gameObject());
  const engine::Screen* screen = scene().Service<engine::Screen>();
  const engine::Canvas* canvas = rect.rootCanvas();
  const bool wide = screen && canvas && screen->width > screen->height;  // as the list's pictures are chosen
  const Placement wanted = wide ? WidePlacement(canvas->size().x) : tall_;
  if (Placement{rect.anchorMin, rect.anchoredPosition, rect.sizeDelta} == wanted) return;
  rect.anchorMin = rect.anchorMax = wanted.anchor;
  rect.anchoredPosition = wanted.position;
  rect.sizeDelta = wanted.size;
}

}  // namespace content
