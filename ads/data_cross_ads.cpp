/*
 * Turns the downloaded list text into entries whose links have been filtered. `ParseDataCrossAds`
 * checks the size before parsing, then the overall shape, and reads each field through `Member`. A
 * link that is refused becomes an empty string, so a bad field costs only itself unless it leaves
 * the entry without a picture.
 */
#include "ads/data_cross_ads.h"

#include <nlohmann/json.hpp>

#include "engine/platform/link_opener.h"

namespace Kivo::NativePlugin {
namespace {

constexpr size_t kMaxLinkLength = 2048;

// A missing key, a value that is not a string and one over the length limit all read as empty. The
// type test must precede `get_ref`, which throws on a mismatched type.
std::string Member(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().size() > kMaxLinkLength) return {};
  return it->get<std::string>();
}

/// An http(s) link the link opener will take, or empty.
std::string OpenableLink(std::string link) { return engine::LinkRefusal(link).empty() ? link : std::string(); }

/// A picture link that may be requested: http(s), or file: beside a file: list.
std::string PictureLink(const std::string& listUrl, const std::string& link) {
  if (link.empty()) return {};
  std::string resolved = ResolveLink(listUrl, link);
  // File pictures are accepted only if the list itself came from a file, so a list fetched over
  // http cannot point at files on the device. The check uses the resolved link, since a relative
  // one has no scheme yet.
  const bool fromFiles = listUrl.rfind("file://", 0) == 0 && resolved.rfind("file://", 0) == 0;
  return fromFiles || engine::LinkRefusal(resolved).empty() ? resolved : std::string();
}

}  // namespace

// Replaces the last part of `base` with `link` and applies leading "./" and "../" steps. From the
// folder `h/a/b`, the link `../p.png` drops `b` and gives `h/a/p.png`. Such steps further inside
// the link are left as they are.
std::string ResolveLink(const std::string& base, const std::string& link) {
  if (link.find("://") != std::string::npos) return link;
  const auto slash = base.rfind('/');
  if (slash == std::string::npos || base.find("://") == std::string::npos) return link;
  std::string folder = base.substr(0, slash);  // without its trailing '/'
  // Marks the first slash after the host. The folder is never cut before it, so surplus "../"
  // steps are dropped instead of eating into the host or scheme.
  const size_t rootEnd = base.find('/', base.find("://") + 3);
  std::string rest = link;
  while (rest.rfind("../", 0) == 0 || rest.rfind("./", 0) == 0) {
    if (rest[1] == '/') {
      rest.erase(0, 2);
      continue;
    }
    rest.erase(0, 3);
    const auto up = folder.rfind('/');
    if (up != std::string::npos && up >= rootEnd) folder.erase(up);
  }
  return folder + "/" + rest;
}

// `error` is written only on refusal. An empty "elements" array is a valid list with no entries,
// which `LoadImage` handles by ending early.
std::optional<DataCrossAds> ParseDataCrossAds(std::string_view text, const std::string& listUrl, std::string* error) {
  const auto refuse = [error](std::string why) -> std::optional<DataCrossAds> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (text.size() > DataCrossAds::kMaxTextBytes)
    return refuse("the list is over " + std::to_string(DataCrossAds::kMaxTextBytes / 1024) + " KiB");
  // The `false` turns off parse exceptions; malformed text gives a discarded value, tested on the
  // next line.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return refuse("the list is not a JSON object");
  const auto elements = root.find("elements");
  if (elements == root.end() || !elements->is_array()) return refuse("the list has no \"elements\" array");
  DataCrossAds data;
  for (const nlohmann::json& element : *elements) {
    if (!element.is_object()) continue;
    CrossAds entry;
    entry.nameGame = Member(element, "nameGame");
    entry.imageHorizontal = PictureLink(listUrl, Member(element, "imageHorizontal"));
    entry.imageVertical = PictureLink(listUrl, Member(element, "imageVertical"));
    entry.linkAndroid = OpenableLink(Member(element, "linkAndroid"));
    entry.linkiOs = OpenableLink(Member(element, "linkiOs"));
    entry.linkWeb = OpenableLink(Member(element, "linkWeb"));
    // Tested after filtering, so a refused picture link counts as missing.
    if (entry.imageHorizontal.empty() && entry.imageVertical.empty()) continue;
    // Only usable entries count towards the limit below: of 70 kept here, the first 6 are then
    // removed.
    data.elements.push_back(std::move(entry));
  }
  // Newest last: the oldest give way. The text's bound keeps the whole list small.
  if (data.elements.size() > DataCrossAds::kMaxElements)
    data.elements.erase(data.elements.begin(), data.elements.end() - DataCrossAds::kMaxElements);
  return data;
}

}  // namespace Kivo::NativePlugin
