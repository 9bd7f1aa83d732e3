/*
 * Reads the advertising figures from whichever components the scene holds and writes each under
 * its own key, leaving null where the component is missing.
 */
#include "app/advert_report.h"

#include "ads/ads_kivo.h"
#include "ads/reward_coins.h"
#include "ads/sdk/house_advert_network.h"
#include "engine/scene/scene.h"

void AddAdvertFigures(nlohmann::json& report, const engine::Scene& scene) {
  using namespace Kivo::NativePlugin;
  const auto* network = scene.FindObjectOfType<HouseAdvertNetwork>();
  report["adsShown"] = network ? nlohmann::json(network->shown()) : nlohmann::json();
  const auto* reward = scene.FindObjectOfType<RewardCoins>();
  report["rewardsGranted"] = reward ? nlohmann::json(reward->rewardsGranted()) : nlohmann::json();
  const auto* promotion = scene.FindObjectOfType<AdsKivo>();
  // Null covers two cases: no promotion component, or one that has no shown link yet.
  report["crossPromo"] = promotion && promotion->shownLink() ? nlohmann::json(*promotion->shownLink()) : nlohmann::json();
}
