// A short dip to dark when the player leaves play for the home screen, so
// the jump between screens reads as a transition.
#pragma once

#include "engine/scene/component.h"

namespace content {

class ScreenFade : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  float duration = 0.5f;

  void Play();
};

}  // namespace content
