/*
 * Looks up one text value in the packed JSON settings, opening and parsing the file anew on each
 * call. ServiceLink takes its value from ServiceSetting and adds a check of the address form.
 */
#include "services/service_settings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/asset_root.h"
#include "services/sdk/social_sdk.h"

namespace Kivo::NativePlugin {

std::string ServiceSetting(const std::string& key, const std::string& fallback) {
  std::ifstream in(engine::AssetRoot() / "data" / "services.json", std::ios::binary);
  if (!in) return fallback;
  std::ostringstream text;
  text << in.rdbuf();
  // Exceptions are off here: malformed text yields a discarded value, which is not an object and
  // so takes the error path below.
  const nlohmann::json settings = nlohmann::json::parse(text.str(), nullptr, false);
  if (!settings.is_object()) {
    engine::Log::Error("data/services.json is not a JSON object: \"" + key + "\" keeps its built-in value");
    return fallback;
  }
  auto it = settings.find(key);
  if (it == settings.end()) return fallback;
  if (it->is_string()) return it->get<std::string>();
  engine::Log::Error("data/services.json: \"" + key + "\" must be a text; it keeps its built-in value");
  return fallback;
}

std::string ServiceLink(const std::string& key, const std::string& fallback) {
  std::string link = ServiceSetting(key, fallback);
  // A value equal to the fallback skips the check, so a lookup that already fell back is not
  // reported again.
  if (link == fallback || ParseAbsoluteLink(link)) return link;
  engine::Log::Error("data/services.json: \"" + key + "\" must be an http(s) address; it keeps its built-in value");
  return fallback;
}

}  // namespace Kivo::NativePlugin
