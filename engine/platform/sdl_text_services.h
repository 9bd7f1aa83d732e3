// The clipboard and text input of the SDL window; SDL shows the on-screen
// keyboard while text input is on, on the platforms that have one.
#pragma once

#include "engine/platform/text_services.h"

namespace engine {

class SdlTextServices : public TextServices {
 public:
  bool SetClipboardText(const std::string& utf8) override;
  std::string ClipboardText() const override;
  void StartTextInput() override;
  void StopTextInput() override;
  bool textInputActive() const override;
};

}  // namespace engine
