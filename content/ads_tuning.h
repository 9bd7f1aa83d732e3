// The adverts' tuning, from data/ads.json of the packed resources: the coins
// a rewarded video watched to the end gives, the price of the shop's "No
// adverts" entry, and the seconds of running time between the end of an
// advert and the next interstitial.
#pragma once

#include <string>
#include <vector>

namespace content {

struct AdsTuning {
  int rewardCoins = 50;
  int noAdsPrice = 1500;
  float interstitialGap = 240;
};

/// The file's values; a missing or bad value keeps its default and adds an error.
AdsTuning LoadAdsTuning(std::vector<std::string>& errors);

}  // namespace content
