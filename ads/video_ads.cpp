#include "ads/video_ads.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& VideoAds::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<VideoAds>("Kivo.NativePlugin.VideoAds").Base(engine::Behaviour::Type());
  return info;
}

}  // namespace Kivo::NativePlugin
