// The game-over panel's score counts up from 0 to the game's score over a
// moment of real time (the panel shows while the game stands still), then
// `counted` is invoked: the new-best moment follows it. It holds while an
// advert covers the panel (the interstitial after a game), so the player
// sees it; a score of 0 is counted at once. It writes the label the screen manager filled, which
// already holds the final figure for whoever reads it at the start.
#pragma once

#include "engine/core/callback_list.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace content {

class ScoreCountUp : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Ref<engine::Text> label;
  float seconds = 1.1f;
  engine::CallbackList<> counted;

  bool counting() const { return counting_; }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  bool AdvertOver() const;

  bool counting_ = false;
  int target_ = 0;
  int shown_ = -1;
  float age_ = 0;
};

}  // namespace content
