/*
 * Ties a service event to an advert request: `Initial` registers this very object, so an entry
 * must not be copied or moved to another address once subscribed.
 */
#include "ads/event_ads.h"

#include "ads/ads_controller.h"
#include "services/service_events.h"

namespace Kivo::NativePlugin {

void EventAds::Initial() { ServiceEvents::StartListening(eventAds, this, &EventAds::ShowAds); }

void EventAds::ShowAds() { AdsController::ShowAds(typeAds); }

}  // namespace Kivo::NativePlugin
