// Kivo::UI::SimpleButton: a minimal pressable button. Pointer down sets the
// animator's "Press" parameter, the pointer leaving the button clears it
// (a release does not), and a click raises the onClick callbacks. It needs
// a raycast-target graphic on its object or a child to receive pointers.
#pragma once

#include <utility>

#include "engine/core/callback_list.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Animator;
}

namespace Kivo::UI {

class SimpleButton : public engine::UIBehaviour,
                     public engine::IPointerClickHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerDownHandler {
  ENGINE_REFLECTED
 public:
  /// Wired in the scene; called on every click.
  class ButtonClickedEvent : public engine::CallbackList<> {};

  ButtonClickedEvent& onClick() { return m_OnClick; }
  void SetOnClick(ButtonClickedEvent value) { m_OnClick = std::move(value); }

  void Press();
  void Unpress();

  void OnPointerClick(engine::PointerEventData& event) override;
  void OnPointerExit(engine::PointerEventData& event) override;
  void OnPointerDown(engine::PointerEventData& event) override;

 protected:
  void Awake() override;

 private:
  ButtonClickedEvent m_OnClick;
  engine::Ref<engine::Animator> animator;
};

}  // namespace Kivo::UI
