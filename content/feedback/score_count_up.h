// The game-over panel's score counts up from 0 to the game's score over a
// moment of real time, then `counted` is invoked: the new-best moment
// follows it. The count holds while an advert covers the panel (the
// interstitial after a game), so that the player sees it; a score of 0 is
// counted at once. It rewrites the label the screen manager filled with the
// final figure, taking the score from the game itself.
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
