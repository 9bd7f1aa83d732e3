/*
 * Stops the animator by setting its speed to 0 on Pause and to 1 on UnPause. The Pause listener
 * exists while the component is enabled; the UnPause one is added only when a pause arrives, so
 * OnDisable has to remove both.
 */
#include "game/flow/fix_pause_game.h"

#include "engine/anim/animator.h"
#include "game/flow/game_events.h"

const engine::TypeInfo& FixPauseGame::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<FixPauseGame>("FixPauseGame")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Pause", &FixPauseGame::Pause)
                                           .Operation("UnPause", &FixPauseGame::UnPause);
  return info;
}

void FixPauseGame::OnEnable() { GameEvents::StartListening(GameEvent::Pause, this, &FixPauseGame::Pause); }

void FixPauseGame::OnDisable() {
  GameEvents::StopListening(GameEvent::Pause, this, &FixPauseGame::Pause);
  GameEvents::StopListening(GameEvent::UnPause, this, &FixPauseGame::UnPause);
}

void FixPauseGame::Pause() {
  if (anima) anima->speed = 0;
  GameEvents::StartListening(GameEvent::UnPause, this, &FixPauseGame::UnPause);
}

void FixPauseGame::UnPause() {
  // The speed becomes 1 whatever it was before the pause.
  if (anima) anima->speed = 1;
}
