// The shop screen's own switch. The shop is built switched on so that its
// entries wake with the scene: the first entry of each list loads the
// stored choice of hero and place, which a game started before the shop is
// first opened must already use. Before the first frame is drawn the window
// hides itself (with the backdrop its popup made) and lets the previews'
// pictures go; the home screen's shop
// button opens it again, and its popup shows the backdrop and the opening.
#pragma once

#include "engine/scene/component.h"

namespace content {

class ShopWindow : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// Switches the shop screen on.
  void Open();

 protected:
  void Start() override;
};

}  // namespace content
