// The world through the main camera: every visible renderer of the active
// objects, ordered by sorting layer, then order in layer, then creation
// order (objects in the order they were made; renderers of one object in
// the order they were added). When the camera frames a field narrower or
// shorter than the screen, only the back sorting layer draws beyond it.
#pragma once

#include <vector>

#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"

namespace engine {

class Camera;
class Scene;

struct DrawItem {
  int layer;
  int order;
  WorldDrawable* drawable;
};

/// The visible renderers of `scene`, back to front.
std::vector<DrawItem> CollectWorldDrawList(const Scene& scene, const SortingLayers& layers);

/// The camera's map from world units to screen pixels.
Affine2D WorldToScreen(const Camera& camera, const Screen& screen);

class WorldPass : public RenderPass {
 public:
  SortingLayers& sortingLayers() { return layers_; }
  void Draw(RenderFrame& frame) override;

 private:
  SortingLayers layers_;
  std::vector<DrawItem> items_;
};

}  // namespace engine
