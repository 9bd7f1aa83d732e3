// A press guard on a panel: the elements under it take no press that began
// before the panel had been up for `settleSeconds` of real time. A player
// still tapping at the moment a panel appears (the last taps of a game, a
// tap just as an advert comes up) then cannot press what they never saw,
// nor can a finger that was already down when the panel appeared. The event
// system asks every active guard from the pressed element up.
#pragma once

#include "engine/scene/component.h"

namespace engine {

class Scene;
class SceneObject;

class PressGuard : public Behaviour {
  ENGINE_REFLECTED
 public:
  /// Real seconds from the panel's appearing to the first press it takes.
  float settleSeconds = 0.6f;

  /// Whether a press that began at `pressBegan` (the scene's unscaled time)
  /// is taken.
  bool Admits(double pressBegan) const { return pressBegan >= shownAt_ + settleSeconds; }

  /// Whether every active, enabled guard from `target` up through its
  /// parents admits a press that began at `pressBegan`; true for null.
  static bool AdmitsPressOn(const SceneObject* target, double pressBegan);

  /// Everything under an overlay that just went away (an advert) is seen
  /// again from now: every active guard of `scene` settles anew, so a tap
  /// meant for the overlay does not press the panel it uncovered.
  static void SeenAgain(Scene& scene);

 protected:
  void OnEnable() override;

 private:
  double shownAt_ = 0;
};

}  // namespace engine
