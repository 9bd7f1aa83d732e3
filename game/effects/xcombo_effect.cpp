/*
 * Shows and hides the badge, with isCombo linking the two: Play sets it and raises ComboAction on
 * each call, while DePlay does nothing unless it is set.
 */
#include "game/effects/xcombo_effect.h"

#include "engine/anim/animation.h"
#include "engine/ui/image.h"
#include "game/flow/game_events.h"

const engine::TypeInfo& XcomboEffect::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<XcomboEffect>("XcomboEffect")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Play", &XcomboEffect::Play)
                                           .Operation("DePlay", &XcomboEffect::DePlay);
  return info;
}

void XcomboEffect::Awake() { GameEvents::StartListening(GameEvent::Play, this, &XcomboEffect::DePlay); }

void XcomboEffect::Play(std::shared_ptr<engine::Sprite> sprite) {
  ComboAction.Invoke();
  isCombo = true;
  if (engine::Image* image = badge.Get()) {
    image->SetEnabled(true);
    image->sprite = std::move(sprite);
  }
  if (engine::Animation* bump = anima.Get()) {
    // Stopping first makes a bump that is still running start over.
    bump->Stop();
    bump->Play();
  }
}

void XcomboEffect::DePlay() {
  // Every fruitless jump arrives here through GameManager::ResetCombo, so NoneComboAction needs
  // this guard.
  if (!isCombo) return;
  NoneComboAction.Invoke();
  if (badge) badge->SetEnabled(false);
  isCombo = false;
}
