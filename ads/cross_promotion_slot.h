// Where the cross-promotion picture sits on a screen: each time the screen
// shows, the next prepared picture goes up (`AdsKivo::ShowAds`), and while
// the screen is up the first picture goes up as soon as it has arrived. The
// slot stays invisible until it has a picture.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
}
namespace Kivo::NativePlugin {
class AdsKivo;
}

class CrossPromotionSlot : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Ref<Kivo::NativePlugin::AdsKivo> ads;
  engine::Ref<engine::Image> picture;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Reveal();
};
