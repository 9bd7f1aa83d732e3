/*
 * Connects an entry's event to the controller's static ShowAds, handing over the entry's advert
 * kind.
 */
#include "ads/event_ads.h"

#include "ads/ads_controller.h"
#include "services/service_event_manager.h"

namespace Kivo::NativePlugin {

void EventAds::Initial() { EventManager::StartListening(eventAds, this, &EventAds::ShowAds); }

void EventAds::ShowAds() { AdsController::ShowAds(typeAds); }

}  // namespace Kivo::NativePlugin
