// Where home's cross-promotion picture sits. On a screen taller than wide it
// keeps the place it was built with, in a corner of the portrait column. A
// wider screen shows the list's wide (2:1) pictures, and the column's corner
// would draw one a few dozen pixels across: there the picture moves to the
// margin right of the column, at its foot (under the place's panel), as
// wide as the margin allows up to `wideMaxWidth`. Its object's parent must
// span the whole canvas, as home's content does.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace content {

class PromotionPlacement : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// Canvas units: the widest a picture is drawn in the margin.
  float wideMaxWidth = 800;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Placement {
    engine::Vec2 anchor;
    engine::Vec2 position;
    engine::Vec2 size;
    bool operator==(const Placement&) const = default;
  };
  Placement WidePlacement(float canvasWidth) const;

  Placement tall_;  // as built
};

}  // namespace content
