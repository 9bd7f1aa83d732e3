// Casting a component to a type it may have (a derived class or an
// interface), as dynamic_cast does, at a fraction of its cost: the answer
// depends only on the component's dynamic type, so each target type keeps a
// small table from dynamic type to the offset of the target within it (or
// "not a T"), and dynamic_cast runs once per pair. Looking components up by
// type happens many times a frame; dynamic_cast compares type names string by
// string up the class tree.
//
// The tables are per thread: a scene lives on one thread, but several scenes
// may run at once (a server re-running recorded games, a recording watched
// inside a running one).
#pragma once

#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

namespace detail {

struct CastEntry {
  const std::type_info* type;
  std::ptrdiff_t offset;  // kNotA when the dynamic type is not a T
};
inline constexpr std::ptrdiff_t kNotA = static_cast<std::ptrdiff_t>(~(~std::size_t{0} >> 1));

}  // namespace detail

template <class T, class From>
T* ComponentCast(From* from) {
  if (!from) return nullptr;
  thread_local std::vector<detail::CastEntry> table = [] {
    // Room for every dynamic type a game casts, so that a pair first met in
    // a late game does not allocate in the middle of play.
    std::vector<detail::CastEntry> reserved;
    reserved.reserve(128);
    return reserved;
  }();
  const std::type_info* type = &typeid(*from);
  static_assert(std::is_polymorphic_v<From> && !std::is_const_v<From>);
  char* base = reinterpret_cast<char*>(from);
  for (const detail::CastEntry& e : table)
    if (e.type == type) return e.offset == detail::kNotA ? nullptr : reinterpret_cast<T*>(base + e.offset);
  T* cast = dynamic_cast<T*>(from);
  table.push_back({type, cast ? reinterpret_cast<const char*>(cast) - base : detail::kNotA});
  return cast;
}

}  // namespace engine
