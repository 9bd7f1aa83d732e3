// A UI element that can be selected and pressed: buttons, text fields. It
// tints its target graphic by state (normal, highlighted under the pointer,
// pressed, disabled when not interactable). The event system selects it on
// pointer down.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  ENGINE_REFLECTED
 public:
  struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::Rgba8(245, 245, 245);
    Color pressedColor = Color::Rgba8(200, 200, 200);
    Color disabledColor = Color::Rgba8(200, 200, 200, 128);
  };

  bool interactable = true;
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  void SetInteractable(bool on);
  bool isPressed() const { return pointerDown_ && pointerInside_; }
  /// Whether the event system has this element selected.
  bool isSelected() const;

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnPointerEnter(PointerEventData& event) override;
  void OnPointerExit(PointerEventData& event) override;

 protected:
  void Awake() override;
  void OnEnable() override { ApplyTint(); }
  void OnDisable() override;
  void ApplyTint();

 private:
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

}  // namespace engine
