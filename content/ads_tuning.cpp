/*
 * Hands TuningReader each field with its default and its accepted range; if the file is not ok,
 * all the defaults come back.
 */
#include "content/ads_tuning.h"

#include "content/tuning_reader.h"

namespace content {

AdsTuning LoadAdsTuning(std::vector<std::string>& errors) {
  AdsTuning tuning;
  TuningReader file("data/ads.json", errors);
  if (!file.ok()) return tuning;
  file.Int("rewardCoins", tuning.rewardCoins, 1, 100000);
  file.Int("noAdsPrice", tuning.noAdsPrice, 0, 1000000);
  file.Number("interstitialGap", tuning.interstitialGap, 0, 3600);
  return tuning;
}

}  // namespace content
