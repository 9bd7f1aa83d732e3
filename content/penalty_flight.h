// Carries a lost-seconds number from the bomb that cost them to the clock.
// The clock places the number beside itself; when a bomb is exploding, this
// moves the number to the explosion first and flies it back to where it was
// placed. It runs on real time, since an explosion stops the game's clock.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace content {

class PenaltyFlight : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// Seconds of real time from the explosion to the clock.
  float duration = 0.55f;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Begin();

  engine::Vec3 from_, to_;
  float elapsed_ = 0;
  bool pending_ = false, flying_ = false;
};

}  // namespace content
