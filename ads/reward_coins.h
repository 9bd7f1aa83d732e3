// The reward of a rewarded video: each view watched to the end
// (REWARD_SUCCESS on the service event manager) adds `coins` to the coin
// bank through the game manager. The bank saturates at the largest integer
// rather than wrapping round; the log says what the bank took.
#pragma once

#include "engine/scene/component.h"

class RewardCoins : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  int coins = 50;

  void Reward();
  /// Rewards granted in this run.
  int rewardsGranted() const { return granted_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int granted_ = 0;
};
