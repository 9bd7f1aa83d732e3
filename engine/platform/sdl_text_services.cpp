#include "engine/platform/sdl_text_services.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

bool SdlTextServices::SetClipboardText(const std::string& utf8) {
  if (SDL_SetClipboardText(utf8.c_str()) == 0) return true;
  Log::Error(std::string("Cannot copy to the clipboard: ") + SDL_GetError());
  return false;
}

std::string SdlTextServices::ClipboardText() const {
  char* text = SDL_GetClipboardText();  // "" (never null) when there is none, to be freed either way
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

void SdlTextServices::StartTextInput() { SDL_StartTextInput(); }
void SdlTextServices::StopTextInput() { SDL_StopTextInput(); }
bool SdlTextServices::textInputActive() const { return SDL_IsTextInputActive() == SDL_TRUE; }

void SdlTextServices::SetTextInputRect(const Rect& pixels) {
  // The input method's candidates go below this: pixels are near enough to
  // the window's points for that.
  SDL_Rect at{static_cast<int>(pixels.x), static_cast<int>(pixels.y), static_cast<int>(pixels.width),
              static_cast<int>(pixels.height)};
  SDL_SetTextInputRect(&at);
}

}  // namespace engine
