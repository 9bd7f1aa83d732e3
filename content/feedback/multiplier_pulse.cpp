/*
 * Watches the game manager's multiplier each LateUpdate and, when it rises to 2 or more, restarts
 * an age that drives the ghost's growth and fade.
 */
#include "content/feedback/multiplier_pulse.h"

#include <algorithm>

#include "engine/core/reflection_json.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "game/flow/game_manager.h"
#include "game/flow/motion_preference.h"

namespace content {

const engine::TypeInfo& MultiplierPulse::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<MultiplierPulse>("content.MultiplierPulse")
                                           .Base(engine::Behaviour::Type())
                                           .Field("seconds", &MultiplierPulse::seconds);
  return info;
}

void MultiplierPulse::OnEnable() {
  shown_ = 0;
  // An age equal to the duration means idle, so enabling never starts a pulse by itself.
  age_ = seconds;
  if (ghost) ghost->gameObject().SetActive(false);
}

void MultiplierPulse::LateUpdate() {
  const GameManager* gm = GameManager::Instance();
  const int multiplier = gm ? gm->xCoin : 0;
  // Going from 2 to 3 pulses; staying at 3 or going from 0 to 1 does not.
  if (multiplier > shown_ && multiplier >= 2) {
    age_ = 0;
    if (ghost && !ReducedMotion(scene().prefs())) {
      ghost->gameObject().SetActive(true);
      if (badge) ghost->sprite = badge->sprite;  // the tier just reached
    }
  }
  // Follows falls too, so climbing back to a tier pulses again.
  shown_ = multiplier;
  if (age_ >= seconds) return;
  age_ += scene().time().unscaledDeltaTime();
  const float t = std::min(age_ / seconds, 1.0f);
  if (engine::Image* light = ghost.Get()) {
    const float size = 1 + 0.9f * (1 - (1 - t) * (1 - t));
    light->transform().SetLocalScale({size, size, 1});
    // At t = 0.5 the ghost is 1.675 times its size with alpha 0.1875.
    light->SetRenderedAlpha(0.75f * (1 - t) * (1 - t));
    if (t >= 1) light->gameObject().SetActive(false);
  }
}

}  // namespace content
