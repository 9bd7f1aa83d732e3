/*
 * Collects the visible world drawables, sorts them back to front and has each draw itself through
 * the main camera's map from world units to pixels, all of it anew each frame.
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
  const float ppu = static_cast<float>(screen.height) / (2 * camera.orthographicSize);
  const Vec3 eye = camera.transform().position();
  // World y grows upwards and screen y downwards, hence the negated scale. With height 960 and
  // orthographicSize 5, ppu is 96; for an eye at y 0, world y 5 lands on row 480 - 480 = 0, the
  // top edge.
  return {ppu, 0, 0, -ppu, screen.width / 2.0f - eye.x * ppu, screen.height / 2.0f + eye.y * ppu};
}

void WorldPass::Draw(RenderFrame& frame) {
  const Camera* camera = Camera::main();
  // The size is a divisor below, so zero must not get past here.
  if (!camera || camera->orthographicSize <= 0) return;
  items_ = CollectWorldDrawList(frame.scene, layers_);
  WorldDrawContext context{WorldToScreen(*camera, frame.screen),
                           static_cast<float>(frame.screen.height) / (2 * camera->orthographicSize), frame.batch,
                           &frame.fonts};
  for (const DrawItem& item : items_) item.drawable->Draw(context);
}

}  // namespace engine
