// The JSON side of reflection: the JSON form of each field's value, and a
// record's fields to and from a JSON object. A source file that describes a
// table with fields or properties, or that persists records, includes this
// header; the rest of the tree needs only engine/core/reflection.h and stays
// clear of the JSON library's weight.
#pragma once

#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/reflection.h"

namespace engine {

/// A record's fields as a JSON object (fields without a JSON form are left out).
nlohmann::json RecordToJson(const void* record, const TypeInfo& type);
/// Overwrites the fields that `json` names; others keep their values.
/// Throws nlohmann::json::exception when `json` or a field has the wrong shape.
void RecordFromJson(void* record, const TypeInfo& type, const nlohmann::json& json);

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

/// Reads a field's value from JSON. Numbers must fit the field (nlohmann
/// would convert 1e40 into an int with undefined results), lists are read
/// element by element under the same rules, and a nested record is
/// overwritten field by field like its parent.
/// Throws nlohmann::json::exception when the value does not fit.
template <class M>
void AssignFromJson(M& target, const nlohmann::json& j) {
  if constexpr (HasTypeTable<M>::value && !std::is_base_of_v<Reflected, M>) {
    RecordFromJson(&target, M::Type(), j);
  } else if constexpr (IsVector<M>::value && !std::is_same_v<M, std::vector<bool>>) {
    if (!j.is_array()) throw nlohmann::json::type_error::create(302, "a list needs a JSON array", &j);
    M out;
    out.reserve(j.size());
    for (const auto& element : j) AssignFromJson(out.emplace_back(), element);
    target = std::move(out);
  } else if constexpr (std::is_integral_v<M> && !std::is_same_v<M, bool>) {
    using Limits = std::numeric_limits<M>;
    auto misfit = [&j] { return nlohmann::json::out_of_range::create(406, "number does not fit an integer field", &j); };
    if (j.is_number_unsigned()) {
      const auto u = j.template get<unsigned long long>();
      if (std::cmp_greater(u, Limits::max())) throw misfit();
      target = static_cast<M>(u);
    } else if (j.is_number_integer()) {
      const auto i = j.template get<long long>();
      if (std::cmp_less(i, Limits::min()) || std::cmp_greater(i, Limits::max())) throw misfit();
      target = static_cast<M>(i);
    } else if (j.is_number_float()) {
      const double v = j.template get<double>();
      // Whole numbers written with a fraction or exponent ("3.0", "1e3") are accepted.
      if (!(v >= static_cast<double>(Limits::min()) && v < static_cast<double>(Limits::max()) + 1.0) ||
          v != std::trunc(v))
        throw misfit();
      target = static_cast<M>(v);
    } else {
      throw nlohmann::json::type_error::create(302, "an integer field needs a number", &j);
    }
  } else if constexpr (std::is_floating_point_v<M>) {
    if (!j.is_number()) throw nlohmann::json::type_error::create(302, "a number field needs a number", &j);
    const double v = j.template get<double>();
    if (v < -static_cast<double>(std::numeric_limits<M>::max()) || v > static_cast<double>(std::numeric_limits<M>::max()))
      throw nlohmann::json::out_of_range::create(406, "number does not fit a number field", &j);
    target = static_cast<M>(v);
  } else {
    target = j.template get<M>();
  }
}

/// A value type has a JSON form when nlohmann::json can be made from it.
template <class V>
struct JsonForm {
  static constexpr bool kHas = std::is_constructible_v<nlohmann::json, const V&>;
  static nlohmann::json To(const V& value) { return nlohmann::json(value); }
  static void From(V& target, const nlohmann::json& j) { AssignFromJson(target, j); }
};

}  // namespace detail
}  // namespace engine

// Records with a table serialise through it wherever nlohmann::json meets
// them: as fields of other records, in lists, in maps.
namespace nlohmann {
template <class T>
struct adl_serializer<T, std::enable_if_t<engine::HasTypeTable<T>::value && !std::is_base_of_v<engine::Reflected, T>>> {
  static void to_json(json& j, const T& v) { j = engine::RecordToJson(&v, T::Type()); }
  static void from_json(const json& j, T& v) { engine::RecordFromJson(&v, T::Type(), j); }
};
}  // namespace nlohmann
