// The rewarded-video offer on a screen: its button (an `AdsButton` whose
// click calls "ShowRewardVideo" by name) shows only while the ads
// controller reports a rewarded video ready, checked every frame. Its
// caption names the coins the scene's reward gives.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Text;
}

class RewardButton : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// The button's object, a child of this component's object.
  engine::Ref<engine::SceneObject> button;
  /// Shows "Watch a video: +N coins".
  engine::Ref<engine::Text> caption;

 protected:
  void OnEnable() override;
  void Update() override { Refresh(); }

 private:
  void Refresh();
};
