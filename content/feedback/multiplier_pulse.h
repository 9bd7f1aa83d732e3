// The coin-multiplier badge pulses when the multiplier rises (x2 to x3 and
// so on, not on every jump that keeps it): a ghost of the new badge swells
// out of it and fades, under the badge's own pop. With reduced motion the
// ghost stays out. It watches the game manager's xCoin.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Image;
}

namespace content {

class MultiplierPulse : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// The ghost behind the badge, and the badge whose picture it takes.
  engine::Ref<engine::Image> ghost;
  engine::Ref<engine::Image> badge;
  float seconds = 0.5f;

  bool pulsing() const { return age_ < seconds; }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  int shown_ = 0;
  float age_ = 1e9f;
};

}  // namespace content
