/*
 * Forwards text input to the page's own text box as well as to SDL: starting and stopping go to
 * both, while the edited text and the field's rectangle go to the page alone.
 */
#include "engine/platform/page_text_services.h"

#include <emscripten.h>

namespace engine {
namespace {

// The page's side: Module.lanecutterTextInput (web/text_input.js).
EM_JS(void, OpenPageTextInput, (), { Module.lanecutterTextInput.open(); });
EM_JS(void, ClosePageTextInput, (), { Module.lanecutterTextInput.close(); });
// UTF8ToString copies each text up to its terminating zero into a JavaScript string, so the
// pointers need to last only for this call.
EM_JS(void, ShowPageText, (const char* before, const char* after), {
  Module.lanecutterTextInput.show(UTF8ToString(before), UTF8ToString(after));
});
EM_JS(void, PlacePageTextInput, (float x, float y, float width, float height), {
  Module.lanecutterTextInput.place(x, y, width, height);
});

}  // namespace

void PageTextServices::StartTextInput() {
  SdlTextServices::StartTextInput();
  OpenPageTextInput();
}

void PageTextServices::StopTextInput() {
  SdlTextServices::StopTextInput();
  ClosePageTextInput();
}

void PageTextServices::ShowEditedText(const std::string& beforeCaret, const std::string& afterCaret) {
  ShowPageText(beforeCaret.c_str(), afterCaret.c_str());
}

void PageTextServices::SetTextInputRect(const Rect& pixels) {
  PlacePageTextInput(pixels.x, pixels.y, pixels.width, pixels.height);
}

}  // namespace engine
