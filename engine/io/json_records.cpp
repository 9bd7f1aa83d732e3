/*
 * Bridges records and JSON text through the library's value type, turning its exceptions on
 * reading into a returned reason.
 */
#include "engine/io/json_records.h"

#include "engine/core/reflection_json.h"

namespace engine {

std::string RecordToJsonText(const void* record, const TypeInfo& type) { return RecordToJson(record, type).dump(); }

std::optional<std::string> RecordFromJsonText(std::string_view text, void* record, const TypeInfo& type) {
  try {
    // Parsing finishes before RecordFromJson starts, so a syntax error leaves the record
    // untouched.
    RecordFromJson(record, type, nlohmann::json::parse(text));
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    return std::string(e.what());
  }
}

}  // namespace engine
