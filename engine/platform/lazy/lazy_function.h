// LANECUTTER_LAZY_FUNCTION defines one function of a library that is opened
// on first use (engine/platform/lazy_library.h): the first call looks the
// library's own function up, every call hands over to it, and `whenMissing`
// runs instead when the library or the function is missing, with the
// reason in `reason`. Only the files of this folder use it.
#pragma once

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_rwops.h>

#include <string>

#include "engine/platform/lazy_library.h"

namespace engine::lazy {

template <typename Function>
struct Resolved {
  Resolved(LazyLibrary& library, const char* name) : function(library.Find<Function>(name, &reason)) {}
  std::string reason;
  Function* function;
};

/// The failure of an SDL library's function: SDL's error says why, `failed` is returned.
template <typename Result>
Result SdlFailure(const std::string& reason, Result failed) {
  SDL_SetError("%s", reason.c_str());
  return failed;
}

/// As SdlFailure, for a function that was handed ownership of `source`:
/// it is closed as the library itself closes it on failure.
template <typename Result>
Result SdlFailureClosing(const std::string& reason, SDL_RWops* source, int freeSource, Result failed) {
  if (source && freeSource) SDL_RWclose(source);
  return SdlFailure(reason, failed);
}

}  // namespace engine::lazy

#define LANECUTTER_LAZY_FUNCTION(library, result, name, params, args, whenMissing)    \
  extern "C" result name params {                                                     \
    static const engine::lazy::Resolved<decltype(name)> resolved(library(), #name);   \
    if (resolved.function) return resolved.function args;                             \
    [[maybe_unused]] const std::string& reason = resolved.reason;                     \
    whenMissing;                                                                      \
  }
