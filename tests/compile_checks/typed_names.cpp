// Events and operations are named by values the compiler checks. This file is
// compiled twice by check_typed_names.cmake: as it stands it must build;
// with MISNAMED defined, every line marked "does not build" (a misspelt
// event or operation, or one named by text) must fail.
#include "game/flow/game_events.h"
#include "services/service_events.h"

namespace {

class Walker : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  void MoveRight() {}
  void NameEverything() {
    GameEvents::StartListening(GameEvent::Play, this, &Walker::MoveRight);
    Kivo::NativePlugin::ServiceEvents::TriggerEvent(Kivo::NativePlugin::ServiceEvent::GAMEOVER);
    Schedule(&Walker::MoveRight, 0.5f);
#if defined(MISNAMED)
    GameEvents::StartListening(GameEvent::Paly, this, &Walker::MoveRight);  // does not build
    Kivo::NativePlugin::ServiceEvents::TriggerEvent("GAMEOVER");  // does not build
    Kivo::NativePlugin::ServiceEvents::TriggerEvent(GameEvent::GameOver);  // does not build
    Schedule(&Walker::MoveRigth, 0.5f);  // does not build
    Schedule("MoveRight", 0.5f);  // does not build
#endif
  }
};

}  // namespace
