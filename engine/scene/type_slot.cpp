/*
 * Hands out slot numbers from 0 upward, atomically, so concurrent callers get different ones.
 */
#include "engine/scene/type_slot.h"

#include <atomic>

namespace engine::detail {

size_t NextTypeSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

}  // namespace engine::detail
