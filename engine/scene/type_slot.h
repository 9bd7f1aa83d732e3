// A small dense number for each type asked about, so that per-type tables
// (the scene's services and its registries of components by type) are
// vectors indexed by it instead of maps hashed by type name on every look-up.
#pragma once

#include <cstddef>
#include <type_traits>

namespace engine {

namespace detail {
size_t NextTypeSlot();
}  // namespace detail

template <class T>
size_t TypeSlot() {
  if constexpr (!std::is_same_v<T, std::remove_cv_t<T>>) {
    return TypeSlot<std::remove_cv_t<T>>();
  } else {
    static const size_t slot = detail::NextTypeSlot();
    return slot;
  }
}

}  // namespace engine
