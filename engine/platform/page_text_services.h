// Text input in the browser: the page has a text box of its own (hidden
// under the edited field; web/text_input.js), since a canvas brings up no
// phone keyboard and takes no input method's compositions. While a field is
// edited the box has the focus and holds a copy of the field's text and
// caret; what the player does in it comes back as text edits (Input's
// EditText, fed by the page hooks), and the field's answers go back to it.
// The clipboard is SDL's, and so is typing that reaches the page while the
// box has no focus.
#pragma once

#include "engine/platform/sdl_text_services.h"

namespace engine {

class PageTextServices : public SdlTextServices {
 public:
  void StartTextInput() override;
  void StopTextInput() override;
  void ShowEditedText(const std::string& beforeCaret, const std::string& afterCaret) override;
  void SetTextInputRect(const Rect& pixels) override;
};

}  // namespace engine
