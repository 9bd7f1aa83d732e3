// A tappable picture that opens a link when the player taps the picture it
// sits on (its object needs a graphic that takes taps): the cross-promotion picture carries
// one, with the store link of the game it shows.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

class AdsButtonImage : public engine::Behaviour, public engine::IPointerClickHandler {
  ENGINE_REFLECTED
 public:
  std::string urlImage;

  /// Opens `urlImage` through the link opener (which refuses anything but http and https).
  void OnClick();
  void OnPointerClick(engine::PointerEventData&) override { OnClick(); }
};
