// JSON persistence of plain records through their reflection table: to text,
// from text into a new record, and overwriting the fields of an existing
// one. Malformed text never throws out of here: the caller gets the reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/reflection.h"

namespace engine {

template <class T>
std::string ToJsonText(const T& record) {
  return RecordToJson(&record, T::Type()).dump();
}

/// Overwrites the fields named in `text`; on failure returns the reason and
/// leaves the record as it was.
template <class T>
std::optional<std::string> OverwriteFromJson(std::string_view text, T& record) {
  try {
    const nlohmann::json json = nlohmann::json::parse(text);
    T copy = record;
    RecordFromJson(&copy, T::Type(), json);
    record = std::move(copy);
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    return std::string(e.what());
  }
}

/// A new record made from `text`, or nothing with the reason in `error`.
template <class T>
std::optional<T> FromJsonText(std::string_view text, std::string* error = nullptr) {
  T record{};
  if (auto failure = OverwriteFromJson(text, record)) {
    if (error) *error = *failure;
    return std::nullopt;
  }
  return record;
}

}  // namespace engine
