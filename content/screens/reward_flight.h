// What a rewarded video's coins look like arriving: when a view has been
// watched to its end (REWARD_SUCCESS), a "+N" coin flies from the reward
// button into the game-over panel's bar towards the next shop item, which
// the bank fills, and fades there. It runs on real time, as the adverts do.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Text;
}

namespace content {

class RewardFlight : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// The flying coin and its caption; it flies from `from` to `to`, all
  /// three under the same full-screen parent.
  engine::Ref<engine::SceneObject> flyer;
  engine::Ref<engine::Text> caption;
  engine::Ref<engine::SceneObject> from, to;
  float seconds = 0.9f;

  /// Starts a flight with the reward's coins; heard on REWARD_SUCCESS.
  void Fly();
  bool flying() const { return elapsed_ < seconds; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  engine::Vec2 start_, end_;
  float elapsed_ = 1e9f;
};

}  // namespace content
