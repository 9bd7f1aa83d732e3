// SDL_image's functions, opened on first use (engine/platform/lazy_library.h).
#include <SDL2/SDL_image.h>

#include "engine/platform/lazy/lazy_function.h"

namespace {

// A static inside the function is built at the first call, under C++'s own lock, so the forwarding
// functions below can be called from any thread, even while other globals are still being
// constructed.
engine::LazyLibrary& Library() {
  static engine::LazyLibrary library("libSDL2_image-2.0.so.0");
  return library;
}

}  // namespace

// When IMG_Load_RW(src, 1) finds no library, it closes src, stores the reason as SDL's error and
// returns nullptr; with freesrc 0 the stream stays open and the caller's. Closing comes first, so
// an error raised by the close cannot replace the reason.
LANECUTTER_LAZY_FUNCTION(Library, SDL_Surface*, IMG_Load, (const char* file), (file),
                         return engine::lazy::SdlFailure<SDL_Surface*>(reason, nullptr))
LANECUTTER_LAZY_FUNCTION(Library, SDL_Surface*, IMG_Load_RW, (SDL_RWops* src, int freesrc), (src, freesrc),
                         return engine::lazy::SdlFailureClosing<SDL_Surface*>(reason, src, freesrc, nullptr))
LANECUTTER_LAZY_FUNCTION(Library, SDL_Surface*, IMG_LoadTyped_RW, (SDL_RWops* src, int freesrc, const char* type),
                         (src, freesrc, type),
                         return engine::lazy::SdlFailureClosing<SDL_Surface*>(reason, src, freesrc, nullptr))
LANECUTTER_LAZY_FUNCTION(Library, int, IMG_SavePNG, (SDL_Surface* surface, const char* file), (surface, file),
                         return engine::lazy::SdlFailure(reason, -1))
LANECUTTER_LAZY_FUNCTION(Library, int, IMG_SavePNG_RW, (SDL_Surface* surface, SDL_RWops* dst, int freedst),
                         (surface, dst, freedst), return engine::lazy::SdlFailureClosing(reason, dst, freedst, -1))
LANECUTTER_LAZY_FUNCTION(Library, int, IMG_SaveJPG_RW,
                         (SDL_Surface* surface, SDL_RWops* dst, int freedst, int quality),
                         (surface, dst, freedst, quality),
                         return engine::lazy::SdlFailureClosing(reason, dst, freedst, -1))
