/*
 * Writes the caption on each enabling and then keeps the button's visibility in step with the
 * controller's answer; without a RewardCoins in the scene the caption keeps its text.
 */
#include "ads/reward_button.h"

#include "ads/ads_controller.h"
#include "ads/reward_coins.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"

const engine::TypeInfo& RewardButton::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<RewardButton>("RewardButton").Base(engine::Behaviour::Type());
  return info;
}

void RewardButton::OnEnable() {
  if (engine::Text* text = caption.Get())
    if (const RewardCoins* reward = scene().FindObjectOfType<RewardCoins>())
      text->text = "Watch a video: +" + std::to_string(reward->coins) + " coins";
  Refresh();
}

void RewardButton::Refresh() {
  engine::SceneObject* object = button.Get();
  if (!object) return;
  const bool ready = Kivo::NativePlugin::AdsController::CheckRewardVideoReally();
  // Runs every frame, so SetActive is called only when the state really changes.
  if (object->activeSelf() != ready) object->SetActive(ready);
}
