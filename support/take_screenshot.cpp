/*
 * Registers the screenshot component's four settings in the engine's reflection table, each under
 * its member's own name. The static entry is built on the first call of Type and returned by every
 * later one.
 */
#include "support/take_screenshot.h"

#include "engine/core/reflection_json.h"

const engine::TypeInfo& TakeScreenshot::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<TakeScreenshot>("TakeScreenshot")
                                           .Base(engine::Behaviour::Type())
                                           .Field("keyCodeTakeScreen", &TakeScreenshot::keyCodeTakeScreen)
                                           .Field("keyCodePause", &TakeScreenshot::keyCodePause)
                                           .Field("dontDestroy", &TakeScreenshot::dontDestroy)
                                           .Field("ScreenshotName", &TakeScreenshot::ScreenshotName);
  return info;
}
