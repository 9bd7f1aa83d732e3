/*
 * Replaces the global allocation operators so that each successful allocation adds one to a shared
 * atomic count. The plain and array forms go through one allocator and the aligned forms through
 * another, while the nothrow forms wrap these and turn failure into null. Releasing memory leaves
 * the count alone, so it only grows and a caller works with differences.
 */
#include "bench/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> gAllocations{0};  // the one count the replaced operators keep

// The standard's contract for a throwing allocation: retry through the new
// handler until it gives up, then throw.
void* Allocate(std::size_t size) {
  // malloc(0) may return null, which would pass for exhaustion here, while operator new must
  // return a real pointer even for size 0.
  if (size == 0) size = 1;
  for (;;) {
    if (void* p = std::malloc(size)) {
      // Relaxed order is enough: the count must lose no increment between threads, but no other
      // data is published through it.
      gAllocations.fetch_add(1, std::memory_order_relaxed);
      return p;
    }
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    // A handler that returns may have freed memory, so the loop tries again; one that gives up
    // throws or does not return.
    handler();
  }
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  const std::size_t align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  std::size_t rounded = size == 0 ? align : (size + align - 1) / align * align;
  // Size 20 at alignment 16 rounds to 32. Near the top of the range the sum wraps: the largest
  // size_t plus 15 becomes 14, which rounds to 0, and this test refuses it rather than allocate
  // too little.
  if (rounded < size) throw std::bad_alloc();
  for (;;) {
    if (void* p = std::aligned_alloc(align, rounded)) {
      gAllocations.fetch_add(1, std::memory_order_relaxed);
      return p;
    }
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

}  // namespace

namespace bench_support {

uint64_t AllocationCount() { return gAllocations.load(std::memory_order_relaxed); }

}  // namespace bench_support

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // The function is noexcept, so the exception has to be turned into null here.
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
// Forwards to the single-object form, so the allocation is still counted once.
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
  return operator new(size, alignment, tag);
}

// Both allocators above hand out memory that free() releases.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
