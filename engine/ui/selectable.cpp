/*
 * Turns pointer events and the interactable flag into one tint on the target graphic. The pointer
 * handlers record a flag and then call ApplyTint, which works the colour out afresh from the whole
 * state.
 */
#include "engine/ui/selectable.h"

#include "engine/core/reflection_json.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"

namespace engine {

const TypeInfo& Selectable::Type() {
  static const TypeInfo info = TypeInfo::Describe<Selectable>("engine.Selectable")
                                   .Base(UIBehaviour::Type())
                                   .Field("interactable", &Selectable::interactable);
  return info;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool on) {
  // Setting the field directly would leave the old tint showing until the next ApplyTint.
  interactable = on;
  ApplyTint();
}

bool Selectable::isSelected() const {
  const EventSystem* events = EventSystem::current();
  return events && events->currentSelectedGameObject() == &gameObject();
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  // The order is the priority: disabled beats pressed, pressed beats highlighted. A press dragged
  // off the element shows normal, and pressed again on return, since pointerDown_ stays set.
  if (!interactable) g->SetTint(colors.disabledColor);
  else if (isPressed()) g->SetTint(colors.pressedColor);
  else if (pointerInside_) g->SetTint(colors.highlightedColor);
  else g->SetTint(colors.normalColor);
}

void Selectable::OnDisable() {
  // Otherwise a press held at this moment could still show when OnEnable tints again.
  pointerDown_ = pointerInside_ = false;
  ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
  pointerDown_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyTint();
}

}  // namespace engine
