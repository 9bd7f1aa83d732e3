// The text form of any value, as the library's log formats and string builder
// write objects: texts as they are, numbers in decimal, anything else through
// its stream output. An absent value (a null pointer, an empty optional or
// reference) has no text form and contributes nothing.
#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/ref.h"

namespace Kivo {

template <class T>
void AppendTextOf(std::string& out, const T& value);

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<engine::Ref<T>> : std::true_type {};
template <class T>
struct IsSmartPointer : std::false_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};

}  // namespace detail

template <class T>
void AppendTextOf(std::string& out, const T& value) {
  if constexpr (std::is_same_v<T, std::nullptr_t>) {
    (void)out;
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    if (value) out += value;
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    out += std::string_view(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_same_v<T, char>) {
    out += value;
  } else if constexpr (std::is_integral_v<T>) {
    out += std::to_string(value);
  } else if constexpr (std::is_pointer_v<T> || detail::IsSmartPointer<T>::value || detail::IsRef<T>::value) {
    if (value) AppendTextOf(out, *value);
  } else if constexpr (detail::IsOptional<T>::value) {
    if (value) AppendTextOf(out, *value);
  } else {
    std::ostringstream stream;
    stream << value;
    out += stream.str();
  }
}

template <class T>
std::string TextOf(const T& value) {
  std::string out;
  AppendTextOf(out, value);
  return out;
}

}  // namespace Kivo
