/*
 * Reads the power-up display late in the frame and derives the look from it: whether the display's
 * glow is enabled decides if the bar shows, and a rise in its countdown restarts the clock that
 * remaining() turns into bar width and seconds.
 */
#include "content/power_up_look.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/scene.h"
#include "game/effects/effect_ui.h"
#include "screens/fitting/scale_auto_camera.h"

namespace content {

const engine::TypeInfo& PowerUpLook::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<PowerUpLook>("content.PowerUpLook").Base(engine::Behaviour::Type());
  return info;
}

void PowerUpLook::LateUpdate() {
  EffectUi* effect = display.Get();
  engine::SpriteRenderer* glow = effect ? effect->render.Get() : nullptr;
  const bool showing = glow && glow->enabled();
  if (bar && bar->activeSelf() != showing) bar->SetActive(showing);
  if (!showing) {
    // Zero makes the next power-up's countdown count as a rise, even if it is shorter than the
    // last.
    lastTime_ = 0;
    return;
  }
  // The display's countdown goes up only when a power-up (re)starts; it has
  // already taken its first second off by then.
  if (effect->time > lastTime_) {
    // A countdown first seen at 9 means a length of 10.
    length_ = effect->time + 1;
    elapsed_ = 0;
  } else {
    elapsed_ += scene().time().deltaTime();
  }
  lastTime_ = effect->time;
  const engine::SpriteRenderer* title = effect->textCombo.Get();
  for (const Look& look : looks)
    if (title && title->sprite == look.title) {
      glow->sprite = look.border;
      tint_ = look.color;
    }
  // Around the play field, whatever the screen's shape now.
  ScaleAutoCamera::SetSize(glow, ScaleAutoCamera::TypeSetSpriteSize::FullSize, 0,
                           ScaleAutoCamera::FitArea::Field);
  if (fill) {
    fill->transform().SetLocalScale({remaining(), 1, 1});
    if (auto* picture = fill->GetComponent<engine::SpriteRenderer>()) picture->color = tint_;
  }
  // With exactly 7 seconds left, float error could round up to 8, so 0.01 comes off first. With
  // 2.5 of 10 seconds gone, 7.49 still shows as 8s.
  if (seconds) seconds->text = std::to_string(static_cast<int>(std::ceil(remaining() * length_ - 0.01f))) + "s";
}

}  // namespace content
