// The points of a slash float up from the piece: a "+10" (or "+20" under
// DOUBLE SCORE) rises from where the fruit was cut, pops a little and fades.
// FloatingPoints owns a fixed set of numbers made with the scene and hands
// them out in turn (the oldest one in flight is reused when all are busy),
// so a slash makes no object; SlashPoints sits on each fruit and power-up
// item and is wired to its hit list, after what the hit itself does (an
// item's DOUBLE SCORE already counts for its own points). Numbers still in
// flight go when a game starts or the player goes home.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class TextMesh;
}

namespace content {

class FloatingPoints : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// The numbers, children of this object, switched off while not in flight.
  std::vector<engine::Ref<engine::TextMesh>> numbers;
  float seconds = 0.8f;
  /// World units risen over a flight.
  float rise = 0.9f;

  void Show(engine::Vec3 at, int points);
  /// Ends every flight; heard when a game starts and on the way home.
  void Clear();
  /// Numbers now in flight (for tests).
  int inFlight() const;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Flight {
    engine::Vec3 from{};
    float age = 0;
  };
  std::vector<Flight> flights_;
  size_t next_ = 0;
};

class SlashPoints : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// Shows the points this slash scores; heard on the piece's hit.
  void Scored();

 private:
  engine::Ref<FloatingPoints> display_;
};

}  // namespace content
