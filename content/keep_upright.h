// Keeps its object level on screen whatever its parents' turn: the combo
// pictures are placed with the slashed fruit's rotation, but their lettering
// must read straight.
#pragma once

#include "engine/scene/component.h"

namespace content {

class KeepUpright : public engine::Behaviour {
  ENGINE_REFLECTED
 protected:
  void OnEnable() override { Level(); }
  void LateUpdate() override { Level(); }

 private:
  void Level();
};

}  // namespace content
