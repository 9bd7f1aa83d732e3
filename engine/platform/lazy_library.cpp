#include "engine/platform/lazy_library.h"

#include <dlfcn.h>

namespace engine {

void* LazyLibrary::FindSymbol(const char* name, std::string* reason) {
  std::call_once(opened_, [this] {
    // RTLD_LOCAL: the library's names stay out of the program's, as if linked.
    handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) openError_ = dlerror();
  });
  if (!handle_) {
    *reason = openError_;
    return nullptr;
  }
  void* symbol = dlsym(handle_, name);
  if (!symbol) *reason = std::string(soname_) + " has no function " + name;
  return symbol;
}

}  // namespace engine
