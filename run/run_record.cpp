/*
 * Connects the run's record to the game's event bus and describes the class to the engine's
 * reflection.
 */
#include "run/run_record.h"

#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"

// A function-local static, so the description is built once, at the first call, and later calls
// return the same object.
const engine::TypeInfo& RunRecord::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<RunRecord>("RunRecord")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("CountGameOver", &RunRecord::CountGameOver)
                                           .Operation("NoteGameStart", &RunRecord::NoteGameStart);
  return info;
}

void RunRecord::Awake() {
  // Subscribing where there is no game would make a bus (and log an error).
  if (!GameManager::Instance()) return;
  GameEvents::StartListening(GameEvent::GameOver, this, &RunRecord::CountGameOver);
  GameEvents::StartListening(GameEvent::Play, this, &RunRecord::NoteGameStart);
}
