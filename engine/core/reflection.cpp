/*
 * Walks a type's field table, bases first, to write a record to a JSON object or read it back, and
 * stops the program over an unlisted operation.
 */
#include "engine/core/reflection_json.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

void TypeInfo::ReportUnlistedOperation(const char* memberType) const {
  Log::Error("A member function of type '" + std::string(memberType) + "' is named as an operation of " + fullName_ +
             ", whose reflection table does not list it");
  // OperationName returns nothing after this call, so control must not come back.
  std::abort();
}

nlohmann::json RecordToJson(const void* record, const TypeInfo& type) {
  nlohmann::json out = nlohmann::json::object();
  // A derived field sharing a base field's name comes later and replaces its value.
  for (const TypeInfo::Field* f : type.AllFields())
    if (f->toJson) out[f->name] = f->toJson(record);
  return out;
}

void RecordFromJson(void* record, const TypeInfo& type, const nlohmann::json& json) {
  if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a record needs a JSON object", &json);
  for (const TypeInfo::Field* f : type.AllFields()) {
    if (!f->fromJson) continue;
    auto it = json.find(f->name);
    // If this throws, fields earlier in the table stay overwritten.
    if (it != json.end()) f->fromJson(record, *it);
  }
}

}  // namespace engine
