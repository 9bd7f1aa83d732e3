// The coin-multiplier badge of the play screen. Its display is built with
// the play screens; the game manager's calls below are in place and do
// nothing yet.
#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace engine {
struct Sprite;
}

class XcomboEffect : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  void Play(std::shared_ptr<engine::Sprite> /*sprite*/) {}
  void DePlay() {}
};
