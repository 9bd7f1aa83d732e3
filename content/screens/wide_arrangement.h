// A panel's arrangement for screens wider than tall. The panels are drawn
// for an upright phone; on a screen on its side the canvas fits their
// height, which shrinks them until their texts are grown to the minimum size
// and no longer fit beside their buttons and pictures. There the panel takes
// more of the width it has: its element is made `wideWidth` reference units
// wide (never wider than the canvas less a margin either side), so that the
// parts stretched across it give their texts room. Upright it keeps its
// designed width. It follows the screen as the window is resized or the
// phone turns.
#pragma once

#include "engine/scene/component.h"

namespace content {

class WideArrangement : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// The width, in reference units, on a screen wider than tall.
  float wideWidth = 0;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  float designedWidth_ = 0;
};

}  // namespace content
