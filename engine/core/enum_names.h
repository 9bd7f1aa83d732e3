// Names of enumeration values, from one table placed beside each enumeration:
//
//   enum class Facing { left = 0, right = 1, up = 2 };
//   template <> struct engine::EnumTable<Facing> {
//     static constexpr std::pair<Facing, const char*> entries[] = {
//         {Facing::left, "left"}, {Facing::right, "right"}, {Facing::up, "up"}};
//   };
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

template <class E>
struct EnumTable;  // specialised beside each enumeration

template <class E>
std::string_view EnumName(E value) {
  for (const auto& [v, name] : EnumTable<E>::entries)
    if (v == value) return name;
  return {};
}

template <class E>
std::optional<E> EnumParse(std::string_view name) {
  for (const auto& [v, n] : EnumTable<E>::entries)
    if (name == n) return v;
  return std::nullopt;
}

/// Every name of E, in ascending order of value.
template <class E>
std::vector<std::string> EnumNames() {
  std::vector<std::pair<E, const char*>> sorted(std::begin(EnumTable<E>::entries), std::end(EnumTable<E>::entries));
  for (size_t i = 1; i < sorted.size(); ++i)  // insertion sort: tables are tiny and usually sorted
    for (size_t j = i; j > 0 && sorted[j].first < sorted[j - 1].first; --j) std::swap(sorted[j], sorted[j - 1]);
  std::vector<std::string> out;
  for (const auto& e : sorted) out.emplace_back(e.second);
  return out;
}

}  // namespace engine
