/*
 * Describes the button container markers to the engine's type system, each under its full dotted
 * name and linked to its base. The four specific containers name ButtonContainer as their base,
 * and it names Behaviour, so describing one first describes those above it.
 */
#include "services/button_containers.h"

namespace Kivo {

const engine::TypeInfo& ButtonContainer::Type() {
  // A function-local static is built on the first call and kept until exit, so later calls return
  // the same object, whatever order the types are asked for in.
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<ButtonContainer>("Kivo.ButtonContainer").Base(engine::Behaviour::Type());
  return info;
}

const engine::TypeInfo& SocialLoginButtonContainer::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<SocialLoginButtonContainer>("Kivo.SocialLoginButtonContainer").Base(ButtonContainer::Type());
  return info;
}

const engine::TypeInfo& ServiceButtonContainer::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<ServiceButtonContainer>("Kivo.ServiceButtonContainer").Base(ButtonContainer::Type());
  return info;
}

const engine::TypeInfo& NativeButtonContainer::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<NativeButtonContainer>("Kivo.NativeButtonContainer").Base(ButtonContainer::Type());
  return info;
}

}  // namespace Kivo

namespace Kivo::NativePlugin {

const engine::TypeInfo& AdsButtonContainer::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<AdsButtonContainer>(
                                           "Kivo.NativePlugin.AdsButtonContainer")
                                           .Base(Kivo::ButtonContainer::Type());
  return info;
}

}  // namespace Kivo::NativePlugin
