/*
 * Reads both settings files through one pass: ReadAll goes through the key table and ReadKey
 * checks each value before storing it. The packed file is read first and straight into the result.
 * ApplyOverride then lays the player's keys over that result, runs the same pass on a copy, and
 * replaces the result only if the pass reported no problem. The packed file must therefore come
 * first, as its values are what a refused override falls back on.
 */
#include "content/services_settings_reader.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "content/tuning_reader.h"
#include "engine/platform/link_opener.h"
#include "files/outside_file.h"

namespace content {

using Kivo::NativePlugin::ServicesSettings;

namespace {

constexpr size_t kMaxLinkLength = 2048;
constexpr size_t kMaxGameIdLength = 64;

/// The settings' fields by key, so reading, merging and unknown-key checks
/// share one list.
struct Key {
  const char* name;
  std::string ServicesSettings::*field;
  enum Kind { Link, Backend, List, GameId } kind;
};
// A setting needs a row here to be read at all, and a key without one makes an override fail as
// unknown. Key and field names may differ, as linkAppFb and linkAppInvite do.
constexpr Key kKeys[] = {
    {"rateLink", &ServicesSettings::rateLink, Key::Link},
    {"moreGamesLink", &ServicesSettings::moreGamesLink, Key::Link},
    {"storePage", &ServicesSettings::storePage, Key::Link},
    {"linkAndroid", &ServicesSettings::linkAndroid, Key::Link},
    {"linkIOS", &ServicesSettings::linkIOS, Key::Link},
    {"linkPicture", &ServicesSettings::linkPicture, Key::Link},
    {"linkAppFb", &ServicesSettings::linkAppInvite, Key::Link},
    {"crossPromotionList", &ServicesSettings::crossPromotionList, Key::List},
    {"backend", &ServicesSettings::backend, Key::Backend},
    {"advertGameId", &ServicesSettings::advertGameId, Key::GameId},
};

// Takes an unsigned char because std::isalnum is undefined for negative values.
bool GameIdChar(unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.'; }

// The field is written only on the last line, so a refused value leaves what was there before.
void ReadKey(TuningReader& file, const Key& key, ServicesSettings& out) {
  std::string value;
  file.Text(key.name, value, key.kind == Key::GameId ? kMaxGameIdLength : kMaxLinkLength);
  if (value.empty()) return;  // missing or not a text: already reported
  if (key.kind == Key::GameId) {
    for (unsigned char c : value)
      if (!GameIdChar(c)) return file.Fail(key.name, "may hold only letters, digits, '-', '_' and '.'");
  } else if (const char* keyword = key.kind == Key::Backend ? ServicesSettings::kEmbeddedBackend
                                   : key.kind == Key::List  ? ServicesSettings::kBackendList
                                                            : nullptr;
             !keyword || value != keyword) {
    // Reached by plain links, which have no keyword, and by a backend or list value other than its
    // keyword; the keyword itself needs no link check.
    if (const std::string refusal = engine::LinkRefusal(value); !refusal.empty())
      return file.Fail(key.name, (keyword ? "must be \"" + std::string(keyword) + "\" or " : std::string("must be ")) +
                                     "an http or https link (" + refusal + ")");
  }
  out.*key.field = std::move(value);
}

// Goes on after a bad key, so one file can give several problems.
void ReadAll(TuningReader& file, ServicesSettings& out) {
  for (const Key& key : kKeys) ReadKey(file, key, out);
}

/// The override's keys laid over `base`, or the one error line it gives; a
/// missing override is normal.
std::string ApplyOverride(const std::filesystem::path& path, ServicesSettings& base) {
  const std::string name = path.string();
  const files::FileRead text = files::ReadOutsideFile(path, files::kMaxDataFileBytes);
  if (text.status == files::FileRead::Status::Missing) return {};
  if (!text.ok()) return name + ": cannot be read (it " + text.reason + ")";
  // The last argument turns exceptions off; bad JSON comes back as a discarded value instead.
  const nlohmann::json override = nlohmann::json::parse(text.bytes, nullptr, false);
  if (override.is_discarded()) return name + ": not valid JSON";
  if (!override.is_object()) return name + ": must hold one JSON object";
  nlohmann::json merged = nlohmann::json::object();
  // Starting from all the current values keeps the pass below from reporting keys the player left
  // out. It also makes this object the list of known keys.
  for (const Key& key : kKeys) merged[key.name] = base.*key.field;
  for (const auto& [key, value] : override.items()) {
    if (!merged.contains(key)) return name + ": unknown key \"" + key + "\"";
    // A value of the wrong type is let through here and reported by the pass below.
    merged[key] = value;
  }
  std::vector<std::string> problems;
  TuningReader file(name, merged.dump(), problems);
  ServicesSettings read = base;
  ReadAll(file, read);
  // Three problems become the first one followed by "(and 2 more)".
  if (problems.size() > 1) return problems.front() + " (and " + std::to_string(problems.size() - 1) + " more)";
  if (!problems.empty()) return problems.front();
  base = std::move(read);
  return {};
}

}  // namespace

ServicesSettings LoadServicesSettings(const std::optional<std::filesystem::path>& overrideFile,
                                      std::vector<std::string>& errors) {
  ServicesSettings settings;
  TuningReader builtIn("data/services.json", errors);
  ReadAll(builtIn, settings);
  if (!overrideFile) return settings;
  if (const std::string problem = ApplyOverride(*overrideFile, settings); !problem.empty())
    errors.push_back(problem + " (the player's settings are ignored; the built-in ones are used)");
  return settings;
}

}  // namespace content
