/*
 * Publishes the component's four settings to the engine's reflection table under their member
 * names.
 */
#include "support/take_screent_shot.h"

const engine::TypeInfo& TakeScreentShot::Type() {
  // Built on the first call and shared afterwards, so it does not depend on initialization order
  // between source files.
  static const engine::TypeInfo info = engine::TypeInfo::Describe<TakeScreentShot>("TakeScreentShot")
                                           .Base(engine::Behaviour::Type())
                                           .Field("keyCodeTakeScreen", &TakeScreentShot::keyCodeTakeScreen)
                                           .Field("keyCodePause", &TakeScreentShot::keyCodePause)
                                           .Field("dontDestroy", &TakeScreentShot::dontDestroy)
                                           .Field("ScreenshotName", &TakeScreentShot::ScreenshotName);
  return info;
}
