/*
 * Turns the camera's explosion shake on and off through the animator's "boom" flag, which stays
 * set until StopBoom clears it.
 */
#include "game/player/camera_control.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "game/flow/motion_preference.h"

const engine::TypeInfo& CameraControl::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<CameraControl>("CameraControl")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("StartBoom", &CameraControl::StartBoom)
                                           .Operation("StopBoom", &CameraControl::StopBoom);
  return info;
}

void CameraControl::StartBoom() {
  // The shake is only drawn: without it the game plays the same.
  if (anima && !ReducedMotion(scene().prefs())) anima->SetBool("boom", true);
}

void CameraControl::StopBoom() {
  // Cleared whatever the motion preference says, so a shake begun before the player asked for less
  // motion still ends.
  if (anima) anima->SetBool("boom", false);
}
