/*
 * Connects the game's show operations to the advert network and turns a rewarded video's result
 * into a game event. Both show operations do nothing without a network or a ready advert.
 */
#include "ads/video_ads.h"

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "services/service_events.h"

namespace Kivo::NativePlugin {

void HandleAdvertShowResult(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      engine::Log::Error("The ad failed to be shown.");
      break;
    case ShowResult::Skipped:
      engine::Log::Info("The ad was skipped before reaching the end.");
      break;
    case ShowResult::Finished:
      ServiceEvents::TriggerEvent(ServiceCallBackEvent::REWARD_SUCCESS);
      break;
  }
}

const engine::TypeInfo& VideoAds::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<VideoAds>("Kivo.NativePlugin.VideoAds")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("ShowAd", &VideoAds::ShowAd)
                                           .Operation("ShowRewardVideo", &VideoAds::ShowRewardVideo);
  return info;
}

void VideoAds::ShowAd() {
  if (!sdk || !sdk->IsReady()) return;
  // No result handler is passed, so an interstitial watched to its end raises no REWARD_SUCCESS.
  sdk->Show();
  engine::Log::Info("Showing a video ad");
}

void VideoAds::ShowRewardVideo() {
  if (!sdk || !sdk->IsReady(kRewardedPlacement)) return;
  // The result arrives after Show has returned, when this component may be gone; the Ref is
  // checked then, and a result without its component is dropped.
  sdk->Show(kRewardedPlacement, {[ref = engine::Ref<VideoAds>(this)](ShowResult result) {
              if (VideoAds* live = ref.Get()) live->HandleShowResult(result);
            }});
  engine::Log::Info("Showing a rewarded video ad");
}

// Answers for rewarded videos alone; ShowAd asks about the default placement itself.
bool VideoAds::IsReady() const { return sdk && sdk->IsReady(kRewardedPlacement); }

}  // namespace Kivo::NativePlugin
