// The advert list of the house-advert network, as the game backend answers
// `GET /v1/ads?gameId=...`:
//
//   {"placements": {"video": [creative, ...], "rewardedVideo": [...]}}
//   creative: {"id": "bubble-pilot", "pictures": ["http://.../00.png", ...],
//              "frameRate": 6, "duration": 12, "skippableAfter": 5,
//              "link": "https://kivo.games/bubble-pilot"}
//
// The pictures play in order at the frame rate, looping, for `duration`
// seconds; an interstitial may be skipped after `skippableAfter` seconds
// (absent: never), while a rewarded video is never skipped, whatever its
// creative says (VideoAdvertSdk::IsRewardedPlacement). Picture links may be relative to the list's address, and
// are http(s) addresses; only a list read from a local file (the embedded
// backend's) may name local files.
// The list comes from outside, so every value is bounded
// and a creative that breaks a bound is left out; the rest still serve.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kivo::NativePlugin {

struct AdvertCreative {
  static constexpr size_t kMaxPictures = 48;
  static constexpr float kMinDuration = 3, kMaxDuration = 30;
  static constexpr float kMaxFrameRate = 30;

  std::string id;
  std::vector<std::string> pictures;
  float frameRate = 6;
  float duration = 12;
  std::optional<float> skippableAfter;
  /// The click-through: an http(s) link, or empty for none.
  std::string link;
};

struct AdvertList {
  static constexpr size_t kMaxTextBytes = 256 * 1024;
  static constexpr size_t kMaxPlacements = 8;
  static constexpr size_t kMaxCreatives = 8;

  std::map<std::string, std::vector<AdvertCreative>, std::less<>> placements;
};

/// The list in `text`, or nothing (with the reason in `error`) when it is
/// not a JSON object with a "placements" object or is over its size bound.
/// Picture links relative to the list's own address `listUrl` (the HTTP
/// server's) are resolved against it; file: pictures are kept only when
/// `listUrl` is a file: address itself.
std::optional<AdvertList> ParseAdvertList(std::string_view text, std::string* error = nullptr,
                                          const std::string& listUrl = {});

}  // namespace Kivo::NativePlugin
