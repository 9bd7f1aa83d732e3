// An engine subsystem that takes part in the frame: input and the UI event
// system at the start, physics in fixed steps, rendering and presenting at
// the end. Systems are owned by the runtime and outlive scene loads.
#pragma once

namespace engine {

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  /// Step 1: platform events, touches, the UI event system.
  virtual void BeginFrame() {}
  /// Step 4: one physics step of `dt` scaled seconds.
  virtual void FixedStep(float /*dt*/) {}
  /// Step 8: draw the world and the canvases (before the immediate-mode GUI pass).
  virtual void Render() {}
  /// Step 8, after the immediate-mode GUI pass: show the frame.
  virtual void Present() {}
};

}  // namespace engine
