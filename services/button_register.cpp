/*
 * Runs an operation chosen by name, looked up in the reflection table of the object's own type.
 */
#include "services/button_register.h"

namespace Kivo {

const engine::TypeInfo& ButtonRegister::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ButtonRegister>("Kivo.ButtonRegister")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("ButtonCall", &ButtonRegister::ButtonCall);
  return info;
}

// The method is pure virtual, so concrete buttons must override it; this body runs just when
// called with its class name.
void ButtonRegister::ButtonCall(const std::string& nameMethod) {
  const engine::TypeInfo::Operation* operation = GetType().FindOperation(nameMethod);
  // The table's operations expect the most derived object.
  if (operation && operation->invoke) operation->invoke(dynamic_cast<void*>(this));
}

}  // namespace Kivo
