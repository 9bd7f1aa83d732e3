/*
 * Registers the button's type and passes a click on to onClick while the button is interactable,
 * active and enabled.
 */
#include "engine/ui/button.h"

namespace engine {

const TypeInfo& Button::Type() {
  static const TypeInfo info = TypeInfo::Describe<Button>("engine.Button").Base(Selectable::Type());
  return info;
}

void Button::OnPointerClick(PointerEventData&) {
  if (interactable && IsActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine
