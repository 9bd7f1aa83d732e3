// The text argument of a click: a UI button's click calls `ButtonCall` on a
// service button with the operation's name, as the editor wires it.
#pragma once

#include <string>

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

}  // namespace content
