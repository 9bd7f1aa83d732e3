/*
 * Turns JSON text into checked values. Both constructors hand their text to Parse, which sets ok_
 * only once the root is known to be an object. The typed readers then ask Find to walk a field
 * path from root_, test the type before converting and the bounds before storing, so the caller's
 * variable is written last or not at all. Problems are appended to a list the caller owns, which
 * must outlive the reader.
 */
#include "content/tuning_reader.h"

#include "engine/io/asset_root.h"
#include "files/outside_file.h"

namespace content {

namespace {

std::string Describe(const nlohmann::json& value) {
  const std::string text = value.dump();
  // Keeps an error line short: a dump of 40 characters stays whole, one of 41 is cut to 37 plus
  // three dots.
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

}  // namespace

TuningReader::TuningReader(std::string file, std::vector<std::string>& errors)
    : file_(std::move(file)), errors_(errors) {
  const std::filesystem::path path = engine::AssetRoot() / file_;
  const files::FileRead read = files::ReadOutsideFile(path, files::kMaxDataFileBytes);
  // Returning before Parse leaves ok_ false, so the file yields this one error and later field
  // reads add none.
  if (!read.ok()) {
    errors_.push_back(file_ + ": cannot be read (" + path.string() + " " + read.reason + ")");
    return;
  }
  Parse(read.bytes);
}

TuningReader::TuningReader(std::string file, const std::string& text, std::vector<std::string>& errors)
    : file_(std::move(file)), errors_(errors) {
  Parse(text);
}

void TuningReader::Parse(const std::string& text) {
  // The parser throws on malformed text; catching it here turns that into an error entry, and
  // construction still completes.
  try {
    root_ = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    errors_.push_back(file_ + ": not valid JSON (" + e.what() + ")");
    return;
  }
  // Valid JSON such as a bare list also stops here, because every path starts with a key looked up
  // in the root.
  if (!root_.is_object()) {
    errors_.push_back(file_ + ": must hold one JSON object");
    return;
  }
  ok_ = true;
}

void TuningReader::Fail(const std::string& field, const std::string& problem) {
  errors_.push_back(file_ + ": \"" + field + "\" " + problem);
}

// The returned pointer refers into root_, so it is good only while the reader lives. Null means
// the caller must leave its output alone; any error has already been recorded.
const nlohmann::json* TuningReader::Find(const std::string& field) {
  if (!ok_) return nullptr;
  // Field paths are dotted object keys with list indices: "fruit.bursts[1].lengt".
  const nlohmann::json* at = &root_;
  size_t start = 0;
  // Each pass takes one key and at most one index. For "fruit.bursts[1].lengt" the passes are
  // "fruit", then "bursts" with index 1, then "lengt".
  while (start < field.size()) {
    size_t end = field.find_first_of(".[", start);
    if (end == std::string::npos) end = field.size();
    // The key is empty when a segment begins with a bracket, as on the second pass over "a[0][1]";
    // only the index is applied then.
    if (end > start) {
      const std::string key = field.substr(start, end - start);
      // The key must be known to exist first, since indexing a const JSON object with an absent
      // key is undefined.
      if (!at->is_object() || !at->contains(key)) {
        Fail(field, "is missing");
        return nullptr;
      }
      at = &(*at)[key];
    }
    if (end < field.size() && field[end] == '[') {
      const size_t close = field.find(']', end);
      const size_t index = std::stoul(field.substr(end + 1, close - end - 1));
      if (!at->is_array() || index >= at->size()) {
        Fail(field, "is missing");
        return nullptr;
      }
      at = &(*at)[index];
      end = close + 1;
    }
    start = end < field.size() && field[end] == '.' ? end + 1 : end;
  }
  return at;
}

std::optional<size_t> TuningReader::ListSize(const std::string& field, size_t minCount) {
  const nlohmann::json* value = Find(field);
  if (!value) return std::nullopt;
  if (!value->is_array() || value->size() < minCount) {
    Fail(field, "must be a list of at least " + std::to_string(minCount) + " entries");
    return std::nullopt;
  }
  return value->size();
}

void TuningReader::Number(const std::string& field, float& out, float min, float max) {
  const nlohmann::json* value = Find(field);
  if (!value) return;
  if (!value->is_number()) {
    Fail(field, "must be a number, not " + Describe(*value));
    return;
  }
  // Compared as a double, so the bounds test sees the file's value before it is narrowed to float.
  const double v = value->get<double>();
  if (v < min || v > max) {
    Fail(field, "must lie between " + Describe(min) + " and " + Describe(max) + ", not " + Describe(*value));
    return;
  }
  out = static_cast<float>(v);
}

void TuningReader::Int(const std::string& field, int& out, int min, int max) {
  const nlohmann::json* value = Find(field);
  if (!value) return;
  // A value written as 3.0 is rejected too, because the parser stores it as floating point.
  if (!value->is_number_integer()) {
    Fail(field, "must be a whole number, not " + Describe(*value));
    return;
  }
  // Read wider than int so that 3000000000, say, fails the range test instead of wrapping in the
  // cast.
  const long long v = value->get<long long>();
  if (v < min || v > max) {
    Fail(field, "must lie between " + std::to_string(min) + " and " + std::to_string(max) + ", not " +
                    Describe(*value));
    return;
  }
  out = static_cast<int>(v);
}

void TuningReader::Text(const std::string& field, std::string& out, size_t maxLength) {
  const nlohmann::json* value = Find(field);
  if (!value) return;
  // The type test must come first, as get_ref throws on a value that is not a string. The size is
  // counted in bytes.
  if (!value->is_string() || value->get_ref<const std::string&>().empty() ||
      value->get_ref<const std::string&>().size() > maxLength) {
    Fail(field, "must be a text of 1 to " + std::to_string(maxLength) + " characters, not " + Describe(*value));
    return;
  }
  out = value->get<std::string>();
}

void TuningReader::Bool(const std::string& field, bool& out) {
  const nlohmann::json* value = Find(field);
  if (!value) return;
  if (!value->is_boolean()) {
    Fail(field, "must be true or false, not " + Describe(*value));
    return;
  }
  out = value->get<bool>();
}

void TuningReader::Range(const std::string& field, engine::Vec2& out, float min, float max) {
  const nlohmann::json* value = Find(field);
  if (!value) return;
  if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() || !(*value)[1].is_number()) {
    Fail(field, "must be a [low, high] pair of numbers, not " + Describe(*value));
    return;
  }
  const double lo = (*value)[0].get<double>(), hi = (*value)[1].get<double>();
  // Equal ends such as [2, 2] pass. With low <= high established, testing low against min and high
  // against max covers both numbers.
  if (lo > hi || lo < min || hi > max) {
    Fail(field, "must have low <= high, both between " + Describe(min) + " and " + Describe(max) + ", not " +
                    Describe(*value));
    return;
  }
  out = {static_cast<float>(lo), static_cast<float>(hi)};
}

}  // namespace content
