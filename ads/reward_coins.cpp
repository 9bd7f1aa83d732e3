/*
 * Pays coins into the bank on each reward-complete event. The component listens from `Awake` until
 * `OnDestroy`, which must name the same object and method to end the subscription.
 */
#include "ads/reward_coins.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/reflection_json.h"
#include "game/flow/game_manager.h"
#include "services/service_events.h"

using Kivo::NativePlugin::ServiceEvents;

const engine::TypeInfo& RewardCoins::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<RewardCoins>("RewardCoins")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Reward", &RewardCoins::Reward)
                                           .Field("coins", &RewardCoins::coins);
  return info;
}

void RewardCoins::Awake() { ServiceEvents::StartListenerRewardComplete(this, &RewardCoins::Reward); }

void RewardCoins::OnDestroy() { ServiceEvents::StopListenerRewardComplete(this, &RewardCoins::Reward); }

void RewardCoins::Reward() {
  GameManager* gm = GameManager::Instance();
  if (!gm || coins <= 0) return;
  // The space left before the bank would overflow: 20 below the maximum, a reward of 50 adds 20. A
  // negative total is treated as 0, because subtracting it would itself overflow.
  const int room = std::numeric_limits<int>::max() - std::max(gm->coinTotal, 0);
  const int before = gm->coinTotal;
  gm->AddCoinTotal(std::min(coins, room));
  // Counts the view even if the bank was full and took nothing.
  ++granted_;
  // What the bank took, which a nearly full bank makes less than the reward.
  const int64_t added = int64_t{gm->coinTotal} - before;
  engine::Log::Info("Rewarded video watched: +" + std::to_string(added) + " coins" +
                    (added < coins ? " (the coin bank is full)" : ""));
}
