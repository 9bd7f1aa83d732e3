// SDL_mixer's functions, opened on first use (engine/platform/lazy_library.h).
#include <SDL2/SDL_mixer.h>

#include "engine/platform/lazy/lazy_function.h"

namespace {

// Every function below shares this one object, so the library is opened at most once. A failed
// open is kept as well: later calls get the same reason and do not try again.
engine::LazyLibrary& Library() {
  static engine::LazyLibrary library("libSDL2_mixer-2.0.so.0");
  return library;
}

}  // namespace

// The fallbacks let a program without sound run on: Mix_OpenAudio reports -1, Mix_AllocateChannels
// grants 0 channels and Mix_LoadWAV_RW gives nullptr, each with the reason as SDL's error. The
// void functions just return, and Mix_Playing answers 0, nothing playing, without touching the
// error text.
LANECUTTER_LAZY_FUNCTION(Library, int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunksize),
                         (frequency, format, channels, chunksize), return engine::lazy::SdlFailure(reason, -1))
LANECUTTER_LAZY_FUNCTION(Library, void, Mix_CloseAudio, (void), (), return)
LANECUTTER_LAZY_FUNCTION(Library, int, Mix_AllocateChannels, (int numchans), (numchans),
                         return engine::lazy::SdlFailure(reason, 0))
LANECUTTER_LAZY_FUNCTION(Library, Mix_Chunk*, Mix_LoadWAV_RW, (SDL_RWops* src, int freesrc), (src, freesrc),
                         return engine::lazy::SdlFailureClosing<Mix_Chunk*>(reason, src, freesrc, nullptr))
LANECUTTER_LAZY_FUNCTION(Library, void, Mix_FreeChunk, (Mix_Chunk* chunk), (chunk), return)
LANECUTTER_LAZY_FUNCTION(Library, int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops),
                         (channel, chunk, loops), return engine::lazy::SdlFailure(reason, -1))
LANECUTTER_LAZY_FUNCTION(Library, int, Mix_Volume, (int channel, int volume), (channel, volume),
                         return engine::lazy::SdlFailure(reason, 0))
LANECUTTER_LAZY_FUNCTION(Library, int, Mix_HaltChannel, (int channel), (channel),
                         return engine::lazy::SdlFailure(reason, 0))
LANECUTTER_LAZY_FUNCTION(Library, void, Mix_Pause, (int channel), (channel), return)
LANECUTTER_LAZY_FUNCTION(Library, void, Mix_Resume, (int channel), (channel), return)
LANECUTTER_LAZY_FUNCTION(Library, int, Mix_Playing, (int channel), (channel), return 0)
