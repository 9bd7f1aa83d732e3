// TakeScreenshot: the settings of the library's screenshot component. The
// program takes no screenshots through it; the component only carries its
// settings, as a scene sets them. Keys are named as the input layer names
// them.
#pragma once

#include <string>

#include "engine/scene/component.h"

class TakeScreenshot : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  std::string keyCodeTakeScreen = "T";
  std::string keyCodePause = "Tab";
  bool dontDestroy = false;
  std::string ScreenshotName = "screenshot.png";
};
