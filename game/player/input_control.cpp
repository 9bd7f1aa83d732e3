/*
 * Looks each frame for touches that have just begun and calls MoveBack or TapJump on one hero, by
 * the side of the screen touched. Four game events switch this component itself on and off, so
 * Update needs no check of its own for a paused or ended game. Whether a tap has any effect is
 * left to the hero's state.
 */
#include "game/player/input_control.h"

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "game/flow/game_events.h"
#include "game/player/player_control.h"

const engine::TypeInfo& InputControl::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<InputControl>("InputControl")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Active", &InputControl::Active)
                                           .Operation("DeControl", &InputControl::DeControl);
  return info;
}

void InputControl::Awake() {
  GameEvents::StartListening(GameEvent::GameOver, this, &InputControl::DeControl);
  GameEvents::StartListening(GameEvent::Play, this, &InputControl::Active);
  GameEvents::StartListening(GameEvent::Pause, this, &InputControl::DeControl);
  GameEvents::StartListening(GameEvent::UnPause, this, &InputControl::Active);
}

void InputControl::Active() { SetEnabled(true); }
void InputControl::DeControl() { SetEnabled(false); }

void InputControl::Update() {
  const engine::EventSystem* ui = scene().Service<engine::EventSystem>();
  // A selected UI element blocks every touch of the frame, wherever it lies.
  if (ui && ui->currentSelectedGameObject()) return;
  const engine::Input* input = scene().Service<engine::Input>();
  const engine::Screen* screen = scene().Service<engine::Screen>();
  PlayerControl* hero = playerMovement.Get();
  if (!input || !screen || !hero) return;
  // The screen's halves, the margins beside a framed field included: the
  // field is centred, so they are its halves carried out to the edges.
  const int half = screen->width / 2;
  for (int i = 0; i < input->touchCount(); ++i) {
    const engine::Touch& touch = input->GetTouch(i);
    if (touch.phase != engine::TouchPhase::Began) continue;
    // On a screen 1081 wide half is 540: x 539 turns the hero, x 540 asks for a jump.
    if (touch.position.x < static_cast<float>(half))
      hero->MoveBack();
    else
      hero->TapJump();
  }
}
