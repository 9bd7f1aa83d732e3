/*
 * Registers the two handlers as named operations, then on waking hooks them to the events that end
 * and start a game.
 */
#include "app/run_record.h"

#include "game/flow/event_manager.h"
#include "game/flow/game_manager.h"

const engine::TypeInfo& RunRecord::Type() {
  // A static local, so the description is built on the first call and the same object is returned
  // from then on.
  static const engine::TypeInfo info = engine::TypeInfo::Describe<RunRecord>("RunRecord")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("CountGameOver", &RunRecord::CountGameOver)
                                           .Operation("NoteGameStart", &RunRecord::NoteGameStart);
  return info;
}

void RunRecord::Awake() {
  // Subscribing where there is no game would make a bus (and log an error).
  if (!GameManager::Instan()) return;
  EventManager::StartListening("GameOver", this, &RunRecord::CountGameOver);
  EventManager::StartListening("Play", this, &RunRecord::NoteGameStart);
}
