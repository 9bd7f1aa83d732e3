// Reads one tuning file of the packed resources field by field, checking
// each value's shape and bounds. A field that is missing or wrong keeps the
// value it had and adds one error naming the file and the field, so a bad
// edit shows exactly where it is and the game still starts.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace content {

class TuningReader {
 public:
  /// Reads `<asset root>/<file>`; an unreadable or malformed file is one error.
  TuningReader(std::string file, std::vector<std::string>& errors);
  /// Reads JSON text given directly (tests); `file` names it in errors.
  TuningReader(std::string file, const std::string& text, std::vector<std::string>& errors);

  bool ok() const { return ok_; }

  /// A number within [min, max].
  void Number(const std::string& field, float& out, float min, float max);
  /// A whole number within [min, max].
  void Int(const std::string& field, int& out, int min, int max);
  /// A text of 1 to `maxLength` characters.
  void Text(const std::string& field, std::string& out, size_t maxLength);
  /// true or false.
  void Bool(const std::string& field, bool& out);
  /// A pair [low, high] with min <= low <= high <= max.
  void Range(const std::string& field, engine::Vec2& out, float min, float max);
  /// A list of at least `minCount` entries, each read by `entry` with its own
  /// field prefix ("bursts[2]"). The list is replaced only when it is valid.
  template <class T>
  void List(const std::string& field, std::vector<T>& out, size_t minCount,
            const std::function<void(const std::string& prefix, T& entry)>& entry);

  /// The length of a list of at least `minCount` entries, for lists read
  /// entry by entry; empty (with an error unless the file is unreadable) when
  /// the field is missing or no such list.
  std::optional<size_t> ListSize(const std::string& field, size_t minCount);

  /// Adds an error about `field` of this file.
  void Fail(const std::string& field, const std::string& problem);
  /// The number of errors so far (all files).
  size_t errorCount() const { return errors_.size(); }

 private:
  void Parse(const std::string& text);
  const nlohmann::json* Find(const std::string& field);

  std::string file_;
  nlohmann::json root_;
  std::vector<std::string>& errors_;
  bool ok_ = false;
};

template <class T>
void TuningReader::List(const std::string& field, std::vector<T>& out, size_t minCount,
                        const std::function<void(const std::string& prefix, T& entry)>& entry) {
  const std::optional<size_t> count = ListSize(field, minCount);
  if (!count) return;
  const size_t before = errorCount();
  std::vector<T> read(*count);
  for (size_t i = 0; i < read.size(); ++i) entry(field + "[" + std::to_string(i) + "]", read[i]);
  if (errorCount() == before) out = std::move(read);
}

}  // namespace content
