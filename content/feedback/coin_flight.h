// Coins earned in play fly into the HUD's coin counter: when the game's
// coins rise (a fruitful jump under a multiplier), up to `most` coins leave
// the hero one after another and land in the counter, which bumps as each
// arrives. The coins are a fixed set made with the HUD and reused, so play
// makes no objects; with reduced motion one coin flies instead of a stream.
// It only watches the game manager's figures.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace content {

class CoinFlight : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// The flying coins, children of one full-screen layer, anchored at its
  /// lower-left corner; switched off while not in flight.
  std::vector<engine::Ref<engine::SceneObject>> coins;
  /// Where they land: the coin counter's plate, which bumps.
  engine::Ref<engine::SceneObject> counter;
  float seconds = 0.55f;
  float stagger = 0.07f;
  int most = 6;

  int inFlight() const;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Launch(int count);
  /// The hero in play on the canvas, in canvas units from its lower-left.
  engine::Vec2 HeroOnCanvas();

  struct Flight {
    engine::Vec2 from{};
    float age = 0;  // below 0: waiting its turn to leave
  };
  std::vector<Flight> flights_;
  int coinsSeen_ = 0;
  float bumpAge_ = 1;
};

}  // namespace content
