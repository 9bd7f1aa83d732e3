// The full-screen layer on which the house-advert network plays an advert,
// above every screen: the advert's pictures animating, the seconds left,
// "Skip" once an interstitial may be skipped, and on a rewarded video a
// close button that first asks whether to give up the reward. Tapping the
// advert opens its click-through link, once per showing. The game's sound is
// held while the layer is up and comes back as it was. The advert's clock
// runs on real time, so it plays whatever the game's time scale is.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ads/sdk/advert_list.h"
#include "ads/sdk/video_advert_sdk.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
class SceneObject;
}  // namespace engine

namespace Kivo::NativePlugin {

class AdvertLayer : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  // The layer's parts, set by the scene.
  engine::Ref<engine::SceneObject> window;
  engine::Ref<engine::Image> picture;
  engine::Ref<engine::Text> countdown;
  engine::Ref<engine::SceneObject> skipButton;
  engine::Ref<engine::SceneObject> closeButton;
  engine::Ref<engine::SceneObject> confirm;

  /// Plays `creative` with its pictures; `rewarded` offers the close button
  /// instead of "Skip". `ended` is called once, when the advert ends.
  /// Without its parts, or with no pictures, it ends at once as Failed.
  void Play(const AdvertCreative& creative, std::vector<std::shared_ptr<engine::Sprite>> frames, bool rewarded,
            std::function<void(ShowResult)> ended);
  bool isPlaying() const { return static_cast<bool>(ended_); }
  /// Seconds the advert has played.
  float elapsed() const { return elapsed_; }

  // Button operations.
  void Skip();
  void Close();
  void ConfirmClose();
  void ResumeAdvert();
  void ClickThrough();

 protected:
  void Update() override;

 private:
  void End(ShowResult result);
  void ShowParts();

  AdvertCreative creative_;
  std::vector<std::shared_ptr<engine::Sprite>> frames_;
  std::function<void(ShowResult)> ended_;
  bool rewarded_ = false;
  bool soundWasPaused_ = false;
  bool linkOpened_ = false;  // in this showing
  float elapsed_ = 0;
};

}  // namespace Kivo::NativePlugin
