/*
 * Switches the moving look of two lanes, upper and lower, through the "run" flag on each one's
 * animator. The lanes are independent: setting one running leaves the other as it was, so a caller
 * changing lanes has to stop the old one itself.
 */
#include "game/player/platform.h"

#include "engine/anim/animator.h"

namespace {

// A lane with no animator assigned is passed over.
void SetRun(const engine::Ref<engine::Animator>& lane, bool run) {
  if (lane) lane->SetBool("run", run);
}

}  // namespace

const engine::TypeInfo& Platform::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<Platform>("Platform")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("JumpUp", &Platform::JumpUp)
                                           .Operation("JumpDown", &Platform::JumpDown)
                                           .Operation("RunUp", &Platform::RunUp)
                                           .Operation("RunDown", &Platform::RunDown)
                                           .Operation("StopAll", &Platform::StopAll);
  return info;
}

// The Jump methods clear the flag of the lane they name, and the Run methods set it.
void Platform::JumpUp() { SetRun(upPlatform, false); }
void Platform::JumpDown() { SetRun(downPlatform, false); }
void Platform::RunUp() { SetRun(upPlatform, true); }
void Platform::RunDown() { SetRun(downPlatform, true); }

void Platform::StopAll() {
  SetRun(downPlatform, false);
  SetRun(upPlatform, false);
}
