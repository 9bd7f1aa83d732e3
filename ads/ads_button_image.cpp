/*
 * Opens the configured link, whether the click comes as a pointer event or as the named operation
 * "OnClick". `urlImage` is read at the moment of the click, so a link set by `AdsKivo::ShowAds`
 * applies from the next tap.
 */
#include "ads/ads_button_image.h"

#include "engine/core/reflection_json.h"
#include "engine/platform/link_opener.h"
#include "engine/scene/scene.h"

const engine::TypeInfo& AdsButtonImage::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<AdsButtonImage>("AdsButtonImage")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("OnClick", &AdsButtonImage::OnClick)
                                           .Field("urlImage", &AdsButtonImage::urlImage);
  return info;
}

void AdsButtonImage::OnClick() {
  if (urlImage.empty()) return;
  if (engine::LinkOpener* links = scene().Service<engine::LinkOpener>()) links->OpenURL(urlImage);
}
