// Kivo::Optimize::FPSDisplayScript: an on-screen frames-per-second counter.
// It counts frames in windows of just over one second of scene time and
// shows the count of the last finished window, counting the frame that
// closed it, as a label near the top right of the screen.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/immediate_gui.h"

namespace Kivo::Optimize {

class FPSDisplayScript : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// Frames counted in the current window.
  int fps = 0;
  /// Frames of the last finished window: the number shown.
  int lastFPS = 0;
  engine::GuiStyle textStyle;

 protected:
  void Start() override;
  void Update() override;
  void OnGui() override;

 private:
  float timeA = 0;  // start of the current window, seconds since the scene loaded
};

}  // namespace Kivo::Optimize
