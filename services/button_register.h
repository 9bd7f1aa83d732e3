// The button family of the online services: scene components that put the
// operations of one service behind UI buttons. A button's click list calls
// `ButtonCall` with the operation's name, and the operation is found by that
// exact name in the component's reflection table, so the family needs no
// list of names of its own. Each operation reaches its service through the
// service hub at the moment of the call.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Kivo {

class ButtonRegister : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// Calls this component's parameterless operation named exactly
  /// `nameMethod`; a name that matches none does nothing and logs nothing.
  virtual void ButtonCall(const std::string& nameMethod);

 protected:
  ButtonRegister() = default;
};

}  // namespace Kivo
