/*
 * Passes clipboard and text input calls on to SDL, turning its status codes into bools and its C
 * strings into std::string.
 */
#include "engine/platform/sdl_text_services.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

bool SdlTextServices::SetClipboardText(const std::string& utf8) {
  // SDL reports success as 0.
  if (SDL_SetClipboardText(utf8.c_str()) == 0) return true;
  Log::Error(std::string("Cannot copy to the clipboard: ") + SDL_GetError());
  return false;
}

std::string SdlTextServices::ClipboardText() const {
  char* text = SDL_GetClipboardText();  // "" (never null) when there is none, to be freed either way
  // The text must be copied before SDL_free releases the buffer.
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

void SdlTextServices::StartTextInput() { SDL_StartTextInput(); }
void SdlTextServices::StopTextInput() { SDL_StopTextInput(); }
bool SdlTextServices::textInputActive() const { return SDL_IsTextInputActive() == SDL_TRUE; }

}  // namespace engine
