#include "ads/banner_ad_network.h"

#include "ads/video_ads.h"
#include "engine/core/log.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& BannerAdNetwork::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<BannerAdNetwork>("Kivo.NativePlugin.BannerAdNetwork").Base(engine::Behaviour::Type());
  return info;
}

void FullBanner::ShowFullBanner() {
  if (!sdk || !sdk->IsReady(kPlacement)) return;
  // The wrapper lives as long as the hub; the result reaches only the shared handling.
  sdk->Show(kPlacement, {[](ShowResult result) { HandleAdvertShowResult(result); }});
  engine::Log::Info("Showing an interstitial video ad");
}

void FullBanner::HandleShowResult(ShowResult result) { HandleAdvertShowResult(result); }

}  // namespace Kivo::NativePlugin
