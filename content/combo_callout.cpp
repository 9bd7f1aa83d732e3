/*
 * Each time a call-out is enabled, it despawns the others found in the scene, then shrinks and
 * shifts itself to lie within the main camera's view.
 */
#include "content/combo_callout.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/pool/smart_pool.h"

namespace content {

const engine::TypeInfo& ComboCallout::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<ComboCallout>("content.ComboCallout").Base(engine::Behaviour::Type());
  return info;
}

void ComboCallout::OnEnable() {
  ReplaceOthers();
  KeepInView();
}

void ComboCallout::ReplaceOthers() {
  scene().ForEachObjectOfType<ComboCallout>([this](ComboCallout* other) {
    if (other != this) SmartPool::Despawn(other->gameObject());
  });
}

void ComboCallout::KeepInView() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera || !picture || !picture->sprite) return;
  const float halfView = camera->FieldHalfWidth() - margin;
  // The pop-in overshoots its size by 15 %.
  const float halfWidth = picture->sprite->size().x * 0.5f * 1.15f;
  // With halfView 2 and a sprite 4 units wide, halfWidth is 2.3, so scale is about 0.87 and room
  // is 0, which centres it on the camera.
  const float scale = std::min(1.0f, halfView / halfWidth);
  if (fit) fit->transform().SetLocalScale({scale, scale, 1});
  // Never negative, because std::clamp below needs its low bound not to exceed its high one.
  const float room = std::max(0.0f, halfView - halfWidth * scale);
  engine::Vec3 at = transform().position();
  const float centre = camera->transform().position().x;
  at.x = std::clamp(at.x, centre - room, centre + room);
  transform().SetPosition(at);
}

}  // namespace content
