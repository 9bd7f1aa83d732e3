/*
 * Fits a sprite to the camera's area by setting its object's local scale. Switching on and a
 * changed screen size both lead through Fit, which notes the screen size and hands the object's
 * own renderer to SetSize. SetSize is static and keeps no state, so other code can fit any
 * renderer with it.
 */
#include "screens/fitting/scale_auto_camera.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "screens/fitting/visible_area.h"

const engine::TypeInfo& ScaleAutoCamera::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<ScaleAutoCamera>("ScaleAutoCamera").Base(engine::Behaviour::Type());
  return info;
}

void ScaleAutoCamera::OnEnable() { Fit(); }

void ScaleAutoCamera::LateUpdate() {
  const engine::Screen* screen = scene().Service<engine::Screen>();
  if (screen && (screen->width != fittedWidth_ || screen->height != fittedHeight_)) Fit();
}

void ScaleAutoCamera::Fit() {
  // The size is noted before fitting, so a fit that fails logs once and is not tried again every
  // frame.
  if (const engine::Screen* screen = scene().Service<engine::Screen>()) {
    fittedWidth_ = screen->width;
    fittedHeight_ = screen->height;
  }
  SetSize(gameObject().GetComponent<engine::SpriteRenderer>(), typeScale, 0);
}

void ScaleAutoCamera::SetSize(engine::SpriteRenderer* spriteRender, TypeSetSpriteSize sizeType, float deltaEdg,
                              FitArea fitArea) {
  if (!spriteRender) {
    engine::Log::Error("ScaleAutoCamera: there is no sprite renderer to fit");
    return;
  }
  const engine::Vec2 bounds = spriteRender->spriteSize();
  // Both sides are divisors below, so neither may be zero.
  if (bounds.x <= 0 || bounds.y <= 0) {
    engine::Log::Error("ScaleAutoCamera: '" + spriteRender->gameObject().name() + "' has no sprite to fit");
    return;
  }
  const auto area = ReadVisibleArea("ScaleAutoCamera");
  if (!area) return;
  const VisibleArea::Extent extent = fitArea == FitArea::Field ? area->field : area->view;
  const float W = 2 * extent.halfWidth, H = 2 * extent.halfHeight;
  const float sx = bounds.x, sy = bounds.y;
  // deltaEdg is added to the factor, not to the size: 16 over a sprite 4 wide gives 4, and a
  // deltaEdg of 0.1 makes it 4.1, which is 0.4 units wider.
  const float fitWidth = W / sx + deltaEdg;
  const float fitHeight = H / sy + deltaEdg;

  engine::Transform& t = spriteRender->transform();
  const float z = t.localScale().z;
  switch (sizeType) {
    case TypeSetSpriteSize::Height: t.SetLocalScale({fitHeight, fitHeight, z}); break;
    case TypeSetSpriteSize::Width: t.SetLocalScale({fitWidth, fitWidth, z}); break;
    // A 4 by 2 sprite on a 16 by 10 area takes the height factor 5 and becomes 20 by 10; the width
    // factor 4 would leave it only 8 high.
    case TypeSetSpriteSize::LimitSize:
      // Wider than the screen: fitting the height leaves it covering the width.
      if (sx / sy > W / H) t.SetLocalScale({fitHeight, fitHeight, z});
      else t.SetLocalScale({fitWidth, fitWidth, z});
      break;
    case TypeSetSpriteSize::FullSize: t.SetLocalScale({fitWidth, fitHeight, z}); break;
    default: break;
  }
}
