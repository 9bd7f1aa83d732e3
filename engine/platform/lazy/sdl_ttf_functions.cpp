// SDL_ttf's functions, opened on first use (engine/platform/lazy_library.h).
#include <SDL2/SDL_ttf.h>

#include "engine/platform/lazy/lazy_function.h"

namespace {

// The unnamed namespace gives this file a Library of its own beside the others of the same name.
// The object never closes its handle, so the function pointers each definition below keeps in a
// static stay valid.
engine::LazyLibrary& Library() {
  static engine::LazyLibrary library("libSDL2_ttf-2.0.so.0");
  return library;
}

}  // namespace

// Each function is looked up on its own: if the library opens but lacks TTF_SetFontWrappedAlign,
// only that call does nothing and the rest still work. A missing TTF_SizeUTF8 returns -1 and
// leaves *w and *h unwritten, so callers must check the result before using the sizes.
LANECUTTER_LAZY_FUNCTION(Library, int, TTF_Init, (void), (), return engine::lazy::SdlFailure(reason, -1))
LANECUTTER_LAZY_FUNCTION(Library, void, TTF_Quit, (void), (), return)
LANECUTTER_LAZY_FUNCTION(Library, TTF_Font*, TTF_OpenFontRW, (SDL_RWops* src, int freesrc, int ptsize),
                         (src, freesrc, ptsize),
                         return engine::lazy::SdlFailureClosing<TTF_Font*>(reason, src, freesrc, nullptr))
LANECUTTER_LAZY_FUNCTION(Library, void, TTF_CloseFont, (TTF_Font* font), (font), return)
LANECUTTER_LAZY_FUNCTION(Library, int, TTF_FontLineSkip, (const TTF_Font* font), (font),
                         return engine::lazy::SdlFailure(reason, 0))
LANECUTTER_LAZY_FUNCTION(Library, void, TTF_SetFontWrappedAlign, (TTF_Font* font, int align), (font, align),
                         return)
LANECUTTER_LAZY_FUNCTION(Library, int, TTF_SizeUTF8, (TTF_Font* font, const char* text, int* w, int* h),
                         (font, text, w, h), return engine::lazy::SdlFailure(reason, -1))
LANECUTTER_LAZY_FUNCTION(Library, SDL_Surface*, TTF_RenderUTF8_Blended, (TTF_Font* font, const char* text, SDL_Color fg),
                         (font, text, fg), return engine::lazy::SdlFailure<SDL_Surface*>(reason, nullptr))
LANECUTTER_LAZY_FUNCTION(Library, SDL_Surface*, TTF_RenderUTF8_Blended_Wrapped,
                         (TTF_Font* font, const char* text, SDL_Color fg, Uint32 wrapLength),
                         (font, text, fg, wrapLength),
                         return engine::lazy::SdlFailure<SDL_Surface*>(reason, nullptr))
