// JSON persistence of plain records through their reflection table: to text,
// from text into a new record, and overwriting the fields of an existing
// one. Malformed text never throws out of here: the caller gets the reason.
// The JSON library itself stays in json_records.cpp, so that including this
// header costs its includers little.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/reflection.h"

namespace engine {

/// The fields of `record` (described by `type`) as JSON text.
std::string RecordToJsonText(const void* record, const TypeInfo& type);
/// Overwrites the fields that `text` names; on failure returns the reason,
/// and the record may be partly overwritten.
std::optional<std::string> RecordFromJsonText(std::string_view text, void* record, const TypeInfo& type);

template <class T>
std::string ToJsonText(const T& record) {
  return RecordToJsonText(&record, T::Type());
}

/// Overwrites the fields named in `text`; on failure returns the reason and
/// leaves the record as it was.
template <class T>
std::optional<std::string> OverwriteFromJson(std::string_view text, T& record) {
  T copy = record;
  if (auto failure = RecordFromJsonText(text, &copy, T::Type())) return failure;
  record = std::move(copy);
  return std::nullopt;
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
