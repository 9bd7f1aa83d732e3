// Colours the entries of a list (the children of its own object) in
// alternating colours at creation: color1 for even child indices, color2
// for odd ones, on each entry's UI image.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

class SettingItemShop : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Color color1 = engine::Color::White();
  engine::Color color2 = engine::Color::White();

 protected:
  void Awake() override;
};
