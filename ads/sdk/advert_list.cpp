/*
 * Turns the backend's JSON text into bounded advert data. ParseAdvertList checks the size and
 * outer shape, where a fault rejects the whole list, then hands each creative to ReadCreative,
 * where a fault drops just that creative. Links pass through PictureLink or LinkRefusal before
 * they are kept.
 */
#include "ads/sdk/advert_list.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "ads/data_cross_ads.h"
#include "engine/platform/link_opener.h"

namespace Kivo::NativePlugin {
namespace {

constexpr size_t kMaxIdLength = 64;
constexpr size_t kMaxLinkLength = 2048;

/// Whether a picture may be requested: http(s); file: only from a list that
/// is itself a local file (the embedded backend's), never from a remote one.
bool PictureLink(const std::string& text, bool localList) {
  if (text.empty() || text.size() > kMaxLinkLength) return false;
  if (localList && text.rfind("file:///", 0) == 0) return text.find('\0') == std::string::npos;
  return engine::LinkRefusal(text).empty();
}

// Gives nothing both for an absent key and for a value that is not a number, such as the string
// "6"; a caller that must tell these apart checks for the key first.
std::optional<float> Number(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return std::nullopt;
  const double value = it->get<double>();
  if (!std::isfinite(value)) return std::nullopt;
  return static_cast<float>(value);
}

// All or nothing: one bad picture link or number drops the creative, so a kept one needs no
// further checks. Frame rate and duration are required, whatever defaults the struct has.
std::optional<AdvertCreative> ReadCreative(const nlohmann::json& in, const std::string& listUrl) {
  if (!in.is_object()) return std::nullopt;
  AdvertCreative out;
  const auto id = in.find("id");
  if (id == in.end() || !id->is_string()) return std::nullopt;
  out.id = id->get<std::string>();
  if (out.id.empty() || out.id.size() > kMaxIdLength) return std::nullopt;

  const auto pictures = in.find("pictures");
  if (pictures == in.end() || !pictures->is_array() || pictures->empty() ||
      pictures->size() > AdvertCreative::kMaxPictures)
    return std::nullopt;
  const bool localList = listUrl.rfind("file://", 0) == 0;
  for (const nlohmann::json& picture : *pictures) {
    if (!picture.is_string()) return std::nullopt;
    const std::string& link = picture.get_ref<const std::string&>();
    // An overlong link is not resolved but passed on as it is, for PictureLink to refuse by its
    // length. The resolved link is measured again there, since resolving can lengthen it.
    std::string resolved = listUrl.empty() || link.size() > kMaxLinkLength ? link : ResolveLink(listUrl, link);
    if (!PictureLink(resolved, localList)) return std::nullopt;
    out.pictures.push_back(std::move(resolved));
  }

  const auto frameRate = Number(in, "frameRate");
  const auto duration = Number(in, "duration");
  if (!frameRate || *frameRate <= 0 || *frameRate > AdvertCreative::kMaxFrameRate) return std::nullopt;
  if (!duration || *duration < AdvertCreative::kMinDuration || *duration > AdvertCreative::kMaxDuration)
    return std::nullopt;
  out.frameRate = *frameRate;
  out.duration = *duration;
  // Absent means never skippable, while a present but unusable value, null included, drops the
  // creative. A value equal to the duration is still accepted.
  if (in.contains("skippableAfter")) {
    const auto skip = Number(in, "skippableAfter");
    if (!skip || *skip < 0 || *skip > out.duration) return std::nullopt;
    out.skippableAfter = skip;
  }
  if (const auto link = in.find("link"); link != in.end()) {
    if (!link->is_string()) return std::nullopt;
    out.link = link->get<std::string>();
    if (!out.link.empty() && (out.link.size() > kMaxLinkLength || !engine::LinkRefusal(out.link).empty()))
      return std::nullopt;
  }
  return out;
}

}  // namespace

std::optional<AdvertList> ParseAdvertList(std::string_view text, std::string* error, const std::string& listUrl) {
  const auto fail = [error](const char* why) -> std::optional<AdvertList> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Checked before parsing, so an oversized text costs no parsing work.
  if (text.size() > AdvertList::kMaxTextBytes) return fail("the advert list is too large");
  // With exceptions off, malformed text comes back as a discarded value, tested next.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return fail("the advert list is not a JSON object");
  const auto placements = root.find("placements");
  if (placements == root.end() || !placements->is_object()) return fail("the advert list has no \"placements\" object");

  AdvertList list;
  for (const auto& [name, creatives] : placements->items()) {
    // Counts kept placements, not those read: skipped or empty ones use up no room. The same holds
    // for creatives below.
    if (list.placements.size() >= AdvertList::kMaxPlacements) break;
    if (name.empty() || name.size() > kMaxIdLength || !creatives.is_array()) continue;
    std::vector<AdvertCreative> kept;
    for (const nlohmann::json& creative : creatives) {
      if (kept.size() >= AdvertList::kMaxCreatives) break;
      if (auto read = ReadCreative(creative, listUrl)) kept.push_back(std::move(*read));
    }
    if (!kept.empty()) list.placements.emplace(name, std::move(kept));
  }
  // May hold no placements at all; that is still a list, not an error.
  return list;
}

}  // namespace Kivo::NativePlugin
