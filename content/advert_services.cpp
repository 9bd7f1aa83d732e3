/*
 * Sets up the game's adverts in two steps: AddAdvertServices puts the networks, the controller,
 * the coin reward and the cross-promotion onto one hub object, and BuildAdvertLayer builds the
 * canvas on which adverts are shown. Both meet in the HouseAdvertNetwork: the first step creates
 * it and returns it in AdvertServices, the second takes it and sets its layer pointer. So the
 * services come first, and the network has no layer from here until the canvas is built. Taps on
 * the canvas go straight to AdvertLayer methods through the buttons' onClick.
 */
#include "content/advert_services.h"

#include <filesystem>
#include <string>

#include "ads/ads_controller.h"
#include "ads/ads_kivo.h"
#include "ads/second_ad_network.h"
#include "ads/banner_ad_network.h"
#include "ads/reward_coins.h"
#include "ads/sdk/advert_layer.h"
#include "ads/sdk/house_advert_network.h"
#include "ads/video_ads.h"
#include "content/art_library.h"
#include "content/screens/ui_kit.h"
#include "content/world_kit.h"
#include "engine/io/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/press_guard.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content {

using namespace Kivo::NativePlugin;

namespace {

/// The cross-promotion list's address: the configured link, or the game
/// backend's own list (the packed one when the backend is embedded).
std::string CrossPromotionList(engine::Scene& scene, const ServicesSettings& settings) {
  // Any value other than the kBackendList marker is taken as a finished address and returned
  // unchanged.
  if (settings.crossPromotionList != ServicesSettings::kBackendList) return settings.crossPromotionList;
  if (settings.backend != ServicesSettings::kEmbeddedBackend) {
    std::string base = settings.backend;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/v1/crosspromo.json";
  }
  const engine::Resources* resources = scene.Service<engine::Resources>();
  if (!resources) return {};
  std::error_code ec;
  return "file://" + std::filesystem::absolute(resources->root(), ec).generic_string() + "/data/crosspromo.json";
}

// Builds a button whose click calls one AdvertLayer operation, passed as a member pointer. An
// empty caption leaves just the face, as for the close icon.
engine::SceneObject& LayerButton(engine::SceneObject& parent, const ArtLibrary& art, const char* name,
                                 engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, const char* face,
                                 const char* caption, int fontSize, AdvertLayer& layer,
                                 void (AdvertLayer::*operation)()) {
  engine::SceneObject& object = UiChild(parent, name, anchor, position, size);
  Wire(AddButton(object, art.Sprite(face), caption, fontSize).onClick, layer, operation);
  return object;
}

}  // namespace

AdvertServices AddAdvertServices(engine::SceneObject& hubObject, const ServicesSettings& settings,
                                 const AdsTuning& tuning) {
  AdvertServices out;
  // The other components keep this component's address, as does the result, so it must stay in
  // place and outlive them all.
  auto& network = hubObject.AddComponent<HouseAdvertNetwork>();
  network.backend = settings.backend;
  network.interstitialGap = tuning.interstitialGap;
  out.network = &network;
  hubObject.AddComponent<VideoAds>().sdk = &network;
  hubObject.AddComponent<BannerAdNetwork>().fullBanner.sdk = &network;
  hubObject.AddComponent<SecondAdNetwork>();
  auto& controller = hubObject.AddComponent<AdsController>();
  controller.sdk = &network;
  controller.gameId = settings.advertGameId;
  controller.rewardAds = TypeRewardAds::VideoNetwork;
  controller.eventAds.emplace_back(ServiceEvent::GAMEOVER, TypeAds::BannerNetworkInterstitial);
  hubObject.AddComponent<RewardCoins>().coins = tuning.rewardCoins;
  auto& kivo = hubObject.AddComponent<AdsKivo>();
  // The address is worked out once, here. With an embedded backend the scene must already offer
  // its Resources service, or the address stays empty.
  kivo.url = CrossPromotionList(hubObject.scene(), settings);
  kivo.typeShow = AdsKivo::TypeShow::NEWEST;
  out.crossPromotion = &kivo;
  return out;
}

void BuildAdvertLayer(engine::Scene& scene, const ArtLibrary& art, HouseAdvertNetwork& network) {
  engine::SceneObject& canvasObject = scene.CreateObject("AdvertCanvas");
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.screenMatchMode = engine::ScreenMatchMode::Expand;
  canvas.sortingOrder = 40;  // above every screen and dialog
  engine::UiRect(canvasObject);
  auto& layer = canvasObject.AddComponent<AdvertLayer>();
  // The layer belongs to the canvas object while the network just points at it, so the canvas must
  // last as long as the network may show adverts.
  network.layer = &layer;

  engine::SceneObject& window = UiFill(canvasObject, "AdvertWindow");
  layer.window = &window;
  // The adverts are portrait pictures of the reference shape, which the
  // canvas always shows whole: on other shapes they stand framed on the
  // game's own backdrop rather than between black bars. The backdrop takes
  // every tap, so nothing under the advert reacts.
  engine::SceneObject& backdrop = UiFill(window, "Backdrop");
  AddImage(backdrop, nullptr, engine::Color::Rgba8(28, 22, 46), true);
  AddPlaceSky(backdrop, art);
  constexpr engine::Vec2 kAdvertArea{1080, 1920};
  // The frame is 1120 by 1960, 40 more than the picture each way, which leaves a 20 unit border
  // visible on every side.
  AddPanel(art, UiChild(window, "AdvertFrame", {0.5f, 0.5f}, {0, 0}, {kAdvertArea.x + 40, kAdvertArea.y + 40}),
           palette::kGold);
  engine::SceneObject& pictureObject = UiChild(window, "AdvertPicture", {0.5f, 0.5f}, {0, 0}, kAdvertArea);
  engine::Image& picture = AddImage(pictureObject, nullptr, engine::Color::White(), true);
  picture.preserveAspect = true;
  Wire(pictureObject.AddComponent<engine::Button>().onClick, layer, &AdvertLayer::ClickThrough);
  // A tap meant for the screen the advert covered does not open its page.
  pictureObject.AddComponent<engine::PressGuard>().settleSeconds = 1.0f;
  layer.picture = &picture;

  engine::SceneObject& badge = UiChild(window, "AdvertBadge", {0, 1}, {150, -90}, {220, 96});
  AddPanel(art, badge, palette::kShade);
  AddLabel(UiChild(badge, "Caption", {0, 0.5f}, {60, 0}, {90, 70}), "AD", 40, palette::kGold);
  // Starts empty; the layer keeps the pointer so that it can fill in the text while an advert
  // runs.
  layer.countdown = &AddLabel(UiChild(badge, "Seconds", {1, 0.5f}, {-55, 0}, {90, 70}), "", 44, palette::kCream);

  // Skip and close share the top right corner, both ending 30 units from the edge (170 - 140 and
  // 90 - 60). They would overlap if shown together.
  layer.skipButton = &LayerButton(window, art, "AdSkipButton", {1, 1}, {-170, -90}, {280, 110},
                                  "ui/button_blue.png", "Skip", 52, layer, &AdvertLayer::Skip);
  layer.closeButton = &LayerButton(window, art, "AdCloseButton", {1, 1}, {-90, -90}, {120, 120},
                                   "ui/icon_close.png", "", 40, layer, &AdvertLayer::Close);

  // Made after the picture and buttons, and filling the whole window, so that its dimming lies
  // over them while the question is open.
  engine::SceneObject& confirm = UiFill(window, "AdCloseConfirm");
  layer.confirm = &confirm;
  AddImage(UiFill(confirm, "Dim"), nullptr, engine::Color::Rgba8(12, 6, 24, 200), true);
  engine::SceneObject& panel = UiChild(confirm, "Panel", {0.5f, 0.5f}, {0, 0}, {900, 520});
  AddPanel(art, panel);
  AddLabel(UiChild(panel, "Title", {0.5f, 1}, {0, -100}, {820, 110}), "CLOSE THE VIDEO?", 70, palette::kGold);
  AddLabel(UiChild(panel, "Text", {0.5f, 1}, {0, -220}, {820, 80}), "You won't get the reward.", 46, palette::kCream,
           engine::TextAnchor::MiddleCenter, false);
  LayerButton(panel, art, "AdCloseConfirmButton", {0.5f, 0}, {-210, 130}, {380, 140}, "ui/button_red.png", "CLOSE", 54,
              layer, &AdvertLayer::ConfirmClose);
  LayerButton(panel, art, "AdResumeButton", {0.5f, 0}, {210, 130}, {380, 140}, "ui/button_green.png", "WATCH ON", 46,
              layer, &AdvertLayer::ResumeAdvert);
  // The question is switched off separately from the window: activating the window later then
  // shows the advert without it. Both go off last, once everything inside them is built and wired.
  confirm.SetActive(false);
  window.SetActive(false);
}

}  // namespace content
