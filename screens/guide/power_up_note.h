// Marks a thrown piece as a power-up item for the first-game guide and says
// which power-up it starts: the guide points the first item out while it
// flies, and explains each power-up once it has been slashed ("Slashed" is
// wired to the item's hit list, after the power-up itself).
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "screens/guide/guide.h"

class FirstGameGuide;

class PowerUpNote : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  GuideHint kind = GuideHint::Freeze;

  void Slashed();

 private:
  engine::Ref<FirstGameGuide> guide_;
};
