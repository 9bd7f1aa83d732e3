// The cross-promotion list: the maker's other games, each with a picture for
// screens wider than tall, one for the others and a store link per phone
// platform, plus a web page for the platforms without a store of their own.
// The list comes from outside: it is read defensively, bounded in size, and
// an entry without a usable picture link is left out. Of a longer list the
// newest (last) entries are kept. Picture links may be relative to the
// list's own address (the packed list uses that).
//
//   {"elements": [{"nameGame": "...", "imageHorizontal": "...", "imageVertical": "...",
//                  "linkAndroid": "...", "linkiOs": "...", "linkWeb": "..."}, ...]}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kivo::NativePlugin {

struct CrossAds {
  std::string nameGame;
  std::string imageHorizontal;
  std::string imageVertical;
  std::string linkAndroid;
  std::string linkiOs;
  /// The game's web page, opened where there is no store link of the platform's own.
  std::string linkWeb;
};

struct DataCrossAds {
  static constexpr size_t kMaxTextBytes = 64 * 1024;
  static constexpr size_t kMaxElements = 64;

  std::vector<CrossAds> elements;
};

/// The list in `text` fetched from `listUrl`, or nothing (with the reason
/// in `error`) when it is not a JSON object with an "elements" array or is
/// over its size bound.
std::optional<DataCrossAds> ParseDataCrossAds(std::string_view text, const std::string& listUrl,
                                              std::string* error = nullptr);

/// `link` resolved against `base` (a file:, http: or https: address) when
/// it is relative; absolute links come back as they are.
std::string ResolveLink(const std::string& base, const std::string& link);

}  // namespace Kivo::NativePlugin
