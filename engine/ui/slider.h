// A horizontal slider: a value from 0 to 1 along its own rectangle (the
// track). A pointer pressed on the track sets the value where it presses
// and, dragged, carries it along (past either end it stops there), so that
// a tap and a finger's or the mouse's drag both work. The fill (stretched
// from the track's left to the value) and the knob (centred on the value)
// show it. It needs a raycast-target graphic on its object to receive
// pointers.
#pragma once

#include "engine/core/callback_list.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class RectTransform;

class Slider : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
  ENGINE_REFLECTED
 public:
  Ref<RectTransform> fill;
  Ref<RectTransform> knob;
  /// After each change the pointer makes, while it moves.
  CallbackList<> onValueChanged;
  /// When the pointer that set the value lifts: the moment to keep it.
  CallbackList<> onReleased;

  float value() const { return value_; }
  /// Sets the value (clamped to 0..1) without calling the listeners.
  void SetValue(float value);

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;

 protected:
  void Awake() override { SetValue(value_); }

 private:
  void FollowPointer(Vec2 pixels);

  float value_ = 0;
};

}  // namespace engine
