/*
 * Halts an animator on the "Pause" event and runs it again on "UnPause" by setting its speed to 0
 * or 1. It listens for "Pause" while enabled and subscribes to "UnPause" when a pause arrives;
 * OnDisable drops both, so a switched-off object does not react.
 */
#include "game/flow/fix_pause_game.h"

#include "engine/anim/animator.h"
#include "game/flow/event_manager.h"

const engine::TypeInfo& FixPauseGame::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<FixPauseGame>("FixPauseGame")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Pause", &FixPauseGame::Pause)
                                           .Operation("UnPause", &FixPauseGame::UnPause);
  return info;
}

void FixPauseGame::OnEnable() { EventManager::StartListening("Pause", this, &FixPauseGame::Pause); }

void FixPauseGame::OnDisable() {
  EventManager::StopListening("Pause", this, &FixPauseGame::Pause);
  EventManager::StopListening("UnPause", this, &FixPauseGame::UnPause);
}

void FixPauseGame::Pause() {
  if (anima) anima->speed = 0;
  EventManager::StartListening("UnPause", this, &FixPauseGame::UnPause);
}

void FixPauseGame::UnPause() {
  if (anima) anima->speed = 1;
}
