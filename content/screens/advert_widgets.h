// The advertising pieces of the screens: the rewarded-video button on game
// over, the cross-promotion picture on home and the "No adverts" entry of
// the shop.
#pragma once

namespace engine {
class SceneObject;
}
namespace Kivo::NativePlugin {
class AdsKivo;
}

namespace content {

class ArtLibrary;

/// "RewardButton" ("Watch a video: +N coins") at the foot of game over,
/// shown while a rewarded video is ready; its click asks the hub's ads
/// controller for one through AdsButton's ButtonCall "ShowRewardVideo".
/// The coins of a video watched to the end then fly into the panel's bar
/// towards the next shop item (built before this).
void AddRewardOffer(engine::SceneObject& gameOverRoot, const ArtLibrary& art);

/// "CrossPromotion", the picture slot in the home screen's lower right corner.
void AddHomePromotion(engine::SceneObject& homeContent);
/// Gives the home screen's slot the cross-promotion that fills it.
void WireHomePromotion(engine::SceneObject& homeRoot, Kivo::NativePlugin::AdsKivo& ads);

/// "NoAdsEntry" under the shop's title, with its buy button "BuyNoAds".
void AddNoAdsEntry(engine::SceneObject& shopRoot, const ArtLibrary& art, int price);

}  // namespace content
