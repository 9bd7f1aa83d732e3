// The world's renderers: anything that the camera draws, in the order of its
// sorting layer, then its order in the layer, then creation order.
// SpriteRenderer, MeshRenderer (3D text) and ParticleSystem are the kinds.
#pragma once

#include <string>

#include "engine/render/quad_sink.h"
#include "engine/scene/component.h"

namespace engine {

/// The drawing side of a world renderer, found on scene objects by the world pass.
class WorldDrawable {
 public:
  virtual ~WorldDrawable() = default;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  /// Whether it draws this frame (its object is active in any case).
  virtual bool IsVisible() const = 0;
  virtual void Draw(WorldDrawContext& context) = 0;
};

class Renderer : public Component, public WorldDrawable {
  ENGINE_REFLECTED
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  bool IsActiveAndEnabled() const override { return enabled_ && Component::IsActiveAndEnabled(); }
  bool IsVisible() const override { return enabled_; }

 private:
  bool enabled_ = true;
};

}  // namespace engine
