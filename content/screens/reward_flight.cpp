/*
 * Animates a coin from one UI object to another when a reward completes. Fly fixes the two end
 * points and the caption and restarts the clock; LateUpdate then derives position and opacity from
 * the elapsed time alone, and hides the coin at the end.
 */
#include "content/screens/reward_flight.h"

#include <algorithm>
#include <string>

#include "ads/reward_coins.h"
#include "engine/core/reflection_json.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/service_events.h"

namespace content {

namespace {

using Kivo::NativePlugin::ServiceEvents;

engine::Vec2 CentreOf(engine::SceneObject& object) { return engine::UiRect(object).canvasRect().Center(); }

}  // namespace

const engine::TypeInfo& RewardFlight::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<RewardFlight>("content.RewardFlight")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Fly", &RewardFlight::Fly)
                                           .Field("seconds", &RewardFlight::seconds);
  return info;
}

void RewardFlight::Awake() { ServiceEvents::StartListenerRewardComplete(this, &RewardFlight::Fly); }

// Must mirror the registration in Awake, with the same object and method, so that no later reward
// calls a destroyed component.
void RewardFlight::OnDestroy() { ServiceEvents::StopListenerRewardComplete(this, &RewardFlight::Fly); }

void RewardFlight::Fly() {
  if (!flyer || !from || !to) return;
  const RewardCoins* reward = scene().FindObjectOfType<RewardCoins>();
  // With no RewardCoins in the scene the caption reads +0 and the flight still runs.
  if (caption) caption->text = "+" + std::to_string(reward ? reward->coins : 0);
  // Positions in canvas units; the flyer is anchored at its parent's
  // lower-left corner, whence canvas rectangles are measured.
  start_ = CentreOf(*from);
  end_ = CentreOf(*to);
  elapsed_ = 0;
  flyer->SetActive(true);
  flyer->SetAsLastSibling();
  // Places the coin at its start at once, so it does not show for a frame where the last flight
  // left it.
  LateUpdate();
}

void RewardFlight::LateUpdate() {
  if (!flyer || !flyer->activeSelf()) return;
  // Tested before the division below, so a duration of zero ends the flight and never divides by
  // it.
  if (elapsed_ >= seconds) {
    flyer->SetActive(false);
    return;
  }
  const float t = std::min(elapsed_ / seconds, 1.0f);
  // Rises quickly and settles into the bar; fades over the last fifth.
  const float eased = 1 - (1 - t) * (1 - t);
  engine::Vec2 corner{};
  if (engine::SceneObject* parent = flyer->parent()) {
    const engine::Rect area = engine::UiRect(*parent).canvasRect();
    corner = {area.x, area.y};
  }
  engine::UiRect(*flyer).anchoredPosition = engine::Lerp(start_, end_, eased) - corner;
  // Opacity stays at 1 until t is 0.8, then falls: at t = 0.9 it is 0.5.
  const float alpha = std::clamp((1 - t) / 0.2f, 0.0f, 1.0f);
  for (engine::Graphic* graphic : flyer->GetComponentsInChildren<engine::Graphic>()) graphic->SetRenderedAlpha(alpha);
  elapsed_ += scene().time().unscaledDeltaTime();
}

}  // namespace content
