/*
 * Carries an operation's name in a reflected field, so that a plain Call without arguments can
 * pass it on to a service button.
 */
#include "content/button_call.h"

#include "engine/core/reflection_json.h"

namespace content {

const engine::TypeInfo& ButtonCallArgument::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ButtonCallArgument>("ButtonCallArgument")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Call", &ButtonCallArgument::Call)
                                           .Field("nameMethod", &ButtonCallArgument::nameMethod);
  return info;
}

// Does nothing when the target reference resolves to null.
void ButtonCallArgument::Call() {
  if (Kivo::ButtonRegister* button = target.Get()) button->ButtonCall(nameMethod);
}

}  // namespace content
