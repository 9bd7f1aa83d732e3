// A shared library opened on first use instead of at start.
//
// The window's libraries (SDL2_image, SDL2_ttf, SDL2_mixer) and libcurl bring
// about seventy further libraries with them; a headless run uses none of
// them, yet linking them made the dynamic linker most of its start. So the
// engine calls their functions as usual, and engine/platform/lazy/ defines
// each function the program calls: the first call opens the library and
// every call hands over to the library's own function. When the library
// cannot be opened, its functions fail the way the library reports a
// failure (SDL's error text, curl's "failed to initialize"), so the callers'
// error handling tells the player why. The web build links the libraries
// into the page and has no such files.
#pragma once

#include <mutex>
#include <string>

namespace engine {

class LazyLibrary {
 public:
  /// `soname` is the library's ABI name as its package installs it
  /// ("libSDL2_mixer-2.0.so.0"); the library is not opened yet.
  explicit LazyLibrary(const char* soname) : soname_(soname) {}
  LazyLibrary(const LazyLibrary&) = delete;
  LazyLibrary& operator=(const LazyLibrary&) = delete;

  /// The library's function `name` (of type `Function`), opening the library
  /// on the first call from any thread; nullptr when the library or the
  /// function is missing, with the reason in `*reason`.
  template <typename Function>
  Function* Find(const char* name, std::string* reason) {
    return reinterpret_cast<Function*>(FindSymbol(name, reason));
  }

 private:
  void* FindSymbol(const char* name, std::string* reason);

  const char* const soname_;
  std::once_flag opened_;
  void* handle_ = nullptr;
  std::string openError_;  // why the library could not be opened; written once, under opened_
};

}  // namespace engine
