// The advertising side of the scene, as the editor would have made it: on
// the service hub's object the house-advert network, the network wrappers,
// the ads controller (one GAMEOVER entry showing the interstitial), the
// coins reward of rewarded videos and the cross-promotion; and, on a canvas
// of its own above every screen, the layer the adverts play on.
#pragma once

#include "content/ads_tuning.h"
#include "services/services_settings.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace Kivo::NativePlugin {
class AdsKivo;
class HouseAdvertNetwork;
}  // namespace Kivo::NativePlugin

namespace content {

class ArtLibrary;

struct AdvertServices {
  Kivo::NativePlugin::HouseAdvertNetwork* network = nullptr;
  Kivo::NativePlugin::AdsKivo* crossPromotion = nullptr;
};

/// Adds the advert components to the hub's object, before the hub itself.
AdvertServices AddAdvertServices(engine::SceneObject& hubObject, const Kivo::NativePlugin::ServicesSettings& settings,
                                 const AdsTuning& tuning);

/// The advert layer's canvas: the advert's picture (tapping it opens its
/// link), the seconds left, "Skip" (AdSkipButton), the rewarded video's close
/// button (AdCloseButton) and its question (AdCloseConfirmButton,
/// AdResumeButton).
void BuildAdvertLayer(engine::Scene& scene, const ArtLibrary& art, Kivo::NativePlugin::HouseAdvertNetwork& network);

}  // namespace content
