// The button family of the online services: a component that puts one
// service's operations behind UI buttons, each callable by its exact name.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Kivo {

class ButtonRegister : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// Calls the public operation of the concrete button named exactly
  /// `nameMethod`; a name it does not have does nothing.
  virtual void ButtonCall(const std::string& nameMethod) = 0;
};

inline const engine::TypeInfo& ButtonRegister::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<ButtonRegister>("Kivo.ButtonRegister").Base(engine::Behaviour::Type());
  return info;
}

}  // namespace Kivo
