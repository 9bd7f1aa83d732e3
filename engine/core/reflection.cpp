#include "engine/core/reflection_json.h"

namespace engine {

nlohmann::json RecordToJson(const void* record, const TypeInfo& type) {
  nlohmann::json out = nlohmann::json::object();
  for (const TypeInfo::Field* f : type.AllFields())
    if (f->toJson) out[f->name] = f->toJson(record);
  return out;
}

void RecordFromJson(void* record, const TypeInfo& type, const nlohmann::json& json) {
  if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a record needs a JSON object", &json);
  for (const TypeInfo::Field* f : type.AllFields()) {
    if (!f->fromJson) continue;
    auto it = json.find(f->name);
    if (it != json.end()) f->fromJson(record, *it);
  }
}

}  // namespace engine
