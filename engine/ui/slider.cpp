/*
 * Maps a pointer's x on the track to a value from 0 to 1 and shows it by moving anchors. Presses
 * and drags go through FollowPointer to SetValue, and only FollowPointer invokes onValueChanged.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/core/reflection_json.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const TypeInfo& Slider::Type() {
  static const TypeInfo info = TypeInfo::Describe<Slider>("engine.Slider")
                                   .Base(UIBehaviour::Type())
                                   .Property("value", &Slider::value, &Slider::SetValue);
  return info;
}

void Slider::SetValue(float value) {
  value_ = std::clamp(value, 0.0f, 1.0f);
  // Anchors are fractions of the parent: at 0.25 the fill spans its left quarter, with zero
  // sizeDelta adding nothing.
  if (RectTransform* f = fill.Get()) {
    f->anchorMin = {0, 0};
    f->anchorMax = {value_, 1};
    f->sizeDelta = {0, 0};
    f->anchoredPosition = {0, 0};
  }
  if (RectTransform* k = knob.Get()) k->anchorMin = k->anchorMax = {value_, 0.5f};
}

void Slider::FollowPointer(Vec2 pixels) {
  const Rect track = UiRect(gameObject()).screenRect();
  if (track.width <= 0) return;
  const float before = value_;
  SetValue((pixels.x - track.x) / track.width);
  // Compared after clamping, so dragging on past an end, where the value stays 1, calls no
  // listener.
  if (value_ != before) onValueChanged.Invoke();
}

void Slider::OnPointerDown(PointerEventData& event) {
  if (IsActiveAndEnabled()) FollowPointer(event.position);
}

void Slider::OnDrag(PointerEventData& event) {
  if (IsActiveAndEnabled()) FollowPointer(event.position);
}

void Slider::OnPointerUp(PointerEventData&) {
  if (IsActiveAndEnabled()) onReleased.Invoke();
}

}  // namespace engine
