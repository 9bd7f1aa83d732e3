/*
 * Turns pointer events into an animator flag and a callback: down and exit go through Press and
 * Unpress, while a click invokes the callbacks and leaves the flag alone.
 */
#include "screens/ui_kit/simple_button.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"

namespace Kivo::UI {

const engine::TypeInfo& SimpleButton::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<SimpleButton>("Kivo.UI.SimpleButton")
                                           .Base(engine::UIBehaviour::Type())
                                           .Operation("Press", &SimpleButton::Press)
                                           .Operation("Unpress", &SimpleButton::Unpress);
  return info;
}

void SimpleButton::Awake() {
  engine::UIBehaviour::Awake();
  // Looked up once and kept. A button without an animator still raises its clicks, because Press
  // and Unpress then do nothing.
  animator = gameObject().GetComponent<engine::Animator>();
}

void SimpleButton::Press() {
  if (animator) animator->SetBool("Press", true);
}

void SimpleButton::Unpress() {
  if (animator) animator->SetBool("Press", false);
}

void SimpleButton::OnPointerClick(engine::PointerEventData&) { m_OnClick.Invoke(); }
void SimpleButton::OnPointerExit(engine::PointerEventData&) { Unpress(); }
void SimpleButton::OnPointerDown(engine::PointerEventData&) { Press(); }

}  // namespace Kivo::UI
