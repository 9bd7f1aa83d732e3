/*
 * Gathers the scene's visible drawables, sorts them back to front and draws them through the main
 * camera. The list is rebuilt on each Draw() and holds plain pointers it does not own. Without a
 * main camera, or with an orthographic size of zero or less, nothing is drawn.
 */
#include "engine/render/world_pass.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/scene.h"

namespace engine {

std::vector<DrawItem> CollectWorldDrawList(const Scene& scene, const SortingLayers& layers) {
  std::vector<DrawItem> items;
  for (WorldDrawable* d : scene.FindObjectsOfType<WorldDrawable>())
    if (d->IsVisible()) items.push_back({layers.Order(d->sortingLayerName), d->sortingOrder, d});
  // Found in creation order; a stable sort keeps it among equals.
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  });
  return items;
}

Affine2D WorldToScreen(const Camera& camera, const Screen& screen) {
  const float ppu = camera.PixelsPerUnit(screen);
  const Vec3 eye = camera.transform().position();
  // Y is negated because screen rows grow downwards. At 100 pixels per unit on 800 x 600 with the
  // eye at (1, 0), world (1, 1) lands at (400, 200).
  return {ppu, 0, 0, -ppu, screen.width / 2.0f - eye.x * ppu, screen.height / 2.0f + eye.y * ppu};
}

void WorldPass::Draw(RenderFrame& frame) {
  const Camera* camera = Camera::main();
  if (!camera || camera->orthographicSize <= 0) return;
  items_ = CollectWorldDrawList(frame.scene, layers_);
  WorldDrawContext context{WorldToScreen(*camera, frame.screen), camera->PixelsPerUnit(frame.screen), frame.batch,
                           &frame.fonts, frame.screen.pixelsPerPoint};
  // The back layer fills the margins beside a framed field; the rest stays in the field.
  const Rect field = camera->FieldRect(frame.screen);
  const bool margins = field.width < static_cast<float>(frame.screen.width) - 0.5f ||
                       field.height < static_cast<float>(frame.screen.height) - 0.5f;
  bool clipped = false;
  for (const DrawItem& item : items_) {
    // Sorted items make one switch enough: everything after the first item above layer 0 is
    // clipped too.
    if (margins && !clipped && item.layer > 0) {
      frame.batch.ClipTo(field);
      clipped = true;
    }
    item.drawable->Draw(context);
  }
  if (clipped) frame.batch.ClipTo(std::nullopt);
}

}  // namespace engine
