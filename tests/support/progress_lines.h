// The game logs some of its normal progress at error level: the score each
// finished game reports online, and the advert and link steps. Checks that
// count error lines as problems leave these out (tests/web/browser_test.mjs
// keeps the same list for the page).
#pragma once

#include <string_view>

namespace testing_support {

inline bool IsProgressLine(std::string_view line) {
  static constexpr std::string_view kProgress[] = {
      "ReportScore!!--", "ShowAds!", "BannerNetworkInterstitial!", "NetworkVideo!", "Showing a video ad",
      "Showing a rewarded video ad", "Showing an interstitial video ad", "RATE!!", "ORIG_URL=",
  };
  for (std::string_view progress : kProgress)
    if (line.rfind(progress, 0) == 0) return true;
  return false;
}

}  // namespace testing_support
