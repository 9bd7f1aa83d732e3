// The maker's own cross-promotion: a picture of another of the maker's games
// on a UI image, opening that game's page when tapped. The list of games is
// fetched once when the component starts; one entry (the newest or a random
// one) is chosen and its picture downloaded ahead, then shown on `ShowAds`,
// which prepares the next one. A failed list download (or a list that is
// not one) leaves the component inert, with one warning; a failed picture
// download keeps the previous picture.
//
// The link the tap opens always belongs to the picture on screen: a choice
// whose picture has not arrived yet does not change it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/data_cross_ads.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
}

namespace Kivo::NativePlugin {

class AdsKivo : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  enum class TypeShow { NEWEST = 0, RANDOM = 1 };

  /// Where the list is fetched from (http, https or a file: address); a setting.
  std::string url;
  engine::Ref<engine::Image> images;
  TypeShow typeShow = TypeShow::NEWEST;

  DataCrossAds data;
  std::shared_ptr<engine::Texture> currentTexture;
  std::string currentLinkGame;
  std::string currentLinkImage;
  bool isLoadData = false;

  void ShowAds();
  engine::Routine LoadData();
  engine::Routine LoadImage(TypeShow typeShow);

  /// The link of the picture on screen; nothing before the first show.
  const std::optional<std::string>& shownLink() const { return shownLink_; }

 protected:
  void Start() override;

 private:
  /// The store link of `entry` for the running platform; the web page on
  /// the platforms without a store link of their own.
  std::string LinkFor(const CrossAds& entry) const;

  bool loadingList_ = false;
  std::string textureLink_;  // the link that goes with currentTexture
  std::optional<std::string> shownLink_;
};

}  // namespace Kivo::NativePlugin
