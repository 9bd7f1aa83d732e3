/*
 * Start measures the object's sprite, has ReadVisibleArea measure the camera's view, and sets the
 * local scale to the one divided by the other.
 */
#include "screens/fitting/fit_bg.h"

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "screens/fitting/visible_area.h"

const engine::TypeInfo& FitBG::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<FitBG>("FitBG").Base(engine::Behaviour::Type());
  return info;
}

void FitBG::Start() {
  auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!renderer) return;
  // Set before the checks, so a fit that fails leaves the scale at 1.
  transform().SetLocalScale({1, 1, 1});
  const engine::Vec2 bounds = renderer->spriteSize();
  if (bounds.x <= 0 || bounds.y <= 0) {
    engine::Log::Error("FitBG: '" + gameObject().name() + "' has no sprite to fit");
    return;
  }
  const auto area = ReadVisibleArea("FitBG");
  if (!area) return;
  // A view 16 wide over a sprite 4 wide gives x scale 4.
  transform().SetLocalScale({2 * area->view.halfWidth / bounds.x, 2 * area->view.halfHeight / bounds.y, 1});
}
