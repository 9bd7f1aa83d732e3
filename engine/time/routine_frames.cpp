// The stock of routine frames: a freed frame is kept on its thread, in a
// list by size rounded up to kGrain bytes, and handed to the next routine
// of that size. Frames larger than the largest list, and every frame in
// builds with AddressSanitizer (which must see each frame's own lifetime),
// go straight to the heap.
#include <array>
#include <new>
#include <vector>

#include "engine/time/routine.h"

namespace engine {

namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kLists = 32;  // frames of up to 2 KiB are kept

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepFrames = false;
#else
constexpr bool kKeepFrames = true;
#endif
#else
constexpr bool kKeepFrames = true;
#endif

struct FrameStock {
  std::array<std::vector<void*>, kLists> free;
  ~FrameStock();
};

// Set once the thread's stock is gone (at thread exit), after which frames
// freed late go straight back to the heap.
thread_local bool stockGone = false;
thread_local FrameStock stock;

FrameStock::~FrameStock() {
  stockGone = true;
  for (std::vector<void*>& list : free)
    for (void* frame : list) ::operator delete(frame);
}

/// The list for frames of `size` bytes, or kLists when none keeps them.
std::size_t ListOf(std::size_t size) { return kKeepFrames ? (size + kGrain - 1) / kGrain - 1 : kLists; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t list = ListOf(size);
  if (list >= kLists) return ::operator new(size);
  if (!stockGone && !stock.free[list].empty()) {
    void* frame = stock.free[list].back();
    stock.free[list].pop_back();
    return frame;
  }
  return ::operator new((list + 1) * kGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t list = ListOf(size);
  if (list < kLists && !stockGone) {
    try {
      stock.free[list].push_back(frame);
      return;
    } catch (const std::bad_alloc&) {
      // no room to keep it: free it
    }
  }
  ::operator delete(frame);
}

}  // namespace engine
