// The video advert network we ship: the house-advert network, which plays
// the maker's own adverts. Initialising asks the game backend for the game's
// advert list (`GET /v1/ads?gameId=...` over HTTP, or the in-process
// catalogue of the packed resources when the backend is embedded); then one
// creative per placement is preloaded, and a placement is ready once all its
// pictures have arrived. Showing plays the creative on the advert layer and
// preloads the next creative of the placement.
//
// Frequency rule: an interstitial (placement "video") is ready only when
// `interstitialGap` seconds of running time (4 minutes by default) have
// passed since the last advert of any kind ended; the first one of a run
// may show at once. Rewarded videos are asked for by the player and have no
// such rule.
//
// Show results are delivered in this component's step of the next frame,
// so always on the main thread and never inside the call to Show.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/sdk/advert_list.h"
#include "ads/sdk/video_advert_sdk.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {
class WebRequest;
}

namespace Kivo::NativePlugin {

class AdvertLayer;

class HouseAdvertNetwork : public engine::Behaviour, public VideoAdvertSdk {
  ENGINE_REFLECTED
 public:
  static constexpr const char* kInterstitialPlacement = kDefaultPlacement;

  /// The game backend: "embedded" or its http(s) address; set by the scene.
  std::string backend = "embedded";
  /// Where the adverts play; set by the scene.
  engine::Ref<AdvertLayer> layer;
  /// Seconds of running time between the end of an advert and the next interstitial.
  float interstitialGap = 240;

  /// The house adverts need nothing of the device beyond the layer to play on.
  bool isSupported() const override;
  void Initialize(const std::string& gameId) override;
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement, ShowOptions options) override;
  using VideoAdvertSdk::IsReady;
  using VideoAdvertSdk::Show;

  /// Adverts shown in this run, by placement.
  const std::map<std::string, int>& shown() const { return shown_; }

 protected:
  void Update() override;

 private:
  /// One placement's preloaded creative.
  struct Slot {
    std::vector<AdvertCreative> creatives;
    size_t next = 0;     // the creative to preload next
    size_t tries = 0;    // creatives tried since the last one that loaded
    std::optional<AdvertCreative> creative;
    /// The creative's picture downloads; shared with another placement
    /// preloading the same creative, so its pictures are held once.
    std::vector<std::shared_ptr<engine::WebRequest>> requests;
    std::vector<std::shared_ptr<engine::Sprite>> frames;
  };

  void TakeList(const std::string& text, const std::string& error, const std::string& listUrl);
  void Preload(Slot& slot);
  void Collect(Slot& slot);
  void Ended(ShowResult result, std::function<void(ShowResult)> callback);

  std::shared_ptr<engine::WebRequest> listRequest_;
  std::map<std::string, Slot, std::less<>> slots_;
  std::map<std::string, int> shown_;
  std::vector<std::function<void()>> results_;
  std::optional<double> lastAdvertEnd_;
  bool initialized_ = false;
};

}  // namespace Kivo::NativePlugin
