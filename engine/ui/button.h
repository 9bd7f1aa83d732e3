// A button: a selectable whose click (press and release over it) invokes
// its onClick callback list while it is interactable.
#pragma once

#include "engine/core/callback_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  ENGINE_REFLECTED
 public:
  CallbackList<> onClick;

  void OnPointerClick(PointerEventData& event) override;
};

}  // namespace engine
