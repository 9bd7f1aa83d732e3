// The call-out of a landing that reached a combo tier ("NICE!" and up). Only
// the newest call-out shows: one that appears gives the older ones back to
// the pool, so tiers never pile up into one another. It is also kept inside
// the play field at any screen shape: moved in from the edges and, on a
// field narrower than the lettering, shrunk to fit.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class SpriteRenderer;
}

namespace content {

class ComboCallout : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// The lettering; its width decides how far in from the edges it must sit.
  engine::Ref<engine::SpriteRenderer> picture;
  /// The object scaled to make the lettering fit (the picture's own scale is
  /// animated).
  engine::Ref<engine::SceneObject> fit;
  /// Kept free at each side of the view, world units.
  float margin = 0.15f;

 protected:
  void OnEnable() override;

 private:
  void ReplaceOthers();
  void KeepInView();
};

}  // namespace content
