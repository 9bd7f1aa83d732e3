// A click's call of `ButtonCall` on a service button, with the name of the
// operation it stands for as the text argument, as the editor wires it:
// either straight on the click list (WireButtonCall) or through a relay
// that holds the name as a field (ButtonCallArgument). Code names the
// operation by its member function; the button's table gives the name.
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "services/button_register.h"

namespace content {

class ButtonCallArgument : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Ref<Kivo::ButtonRegister> target;
  std::string nameMethod;

  void Call();
};

/// Wires `list` to call the button's `ButtonCall` with the name its table
/// lists `operation` under (an operation missing from the table stops the
/// program). A wiring the list cannot make is reported.
template <class List, class Button, class C>
void WireButtonCall(List& list, Button& button, void (C::*operation)()) {
  static_assert(std::is_base_of_v<Kivo::ButtonRegister, Button> && std::is_base_of_v<C, Button>,
                "an operation of the service button");
  const engine::TypeInfo& type = button.GetType();
  const std::string& call = type.OperationName(&Kivo::ButtonRegister::ButtonCall);
  if (!list.AddListener(&button, call, type.OperationName(operation)))
    engine::Log::Error(std::string("Scene wiring: '") + button.gameObject().name() + "' has no operation '" + call +
                       "'");
}

}  // namespace content
