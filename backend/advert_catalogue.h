// The house adverts the backend lists: the maker's other games, each with an
// animated advert (a picture sequence drawn at build time) and two
// cross-promotion pictures, read from the "adverts" section of the packed
// resources' art manifest. The catalogue answers the advert list of a game
// (`GET /v1/ads?gameId=...`) and the cross-promotion list
// (`/v1/crosspromo.json`) with every picture as `base` + its packed path, so
// the HTTP server passes its own address and the in-process backend a
// `file://` address of the packed resources.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace backend {

class AdvertCatalogue {
 public:
  /// How long an interstitial plays before it may be skipped.
  static constexpr float kSkippableAfter = 5;

  struct Game {
    std::string id, nameGame;
    std::vector<std::string> frames;  // packed paths, in playing order
    float frameRate = 6, duration = 12;
    std::string linkWeb, linkAndroid, linkiOs;
    std::string imageHorizontal, imageVertical;  // packed paths
  };

  /// The catalogue of a manifest; nothing, with the reason, when its
  /// "adverts" section is missing or malformed.
  static std::optional<AdvertCatalogue> FromManifest(const nlohmann::json& manifest, std::string* error = nullptr);
  /// The same, read from `<resources>/data/art_manifest.json`.
  static std::optional<AdvertCatalogue> FromResources(const std::filesystem::path& resources,
                                                      std::string* error = nullptr);

  /// Whether `gameId` is a game id the list may be asked for: 1 to 64 of
  /// letters, digits, '-', '_' and '.'.
  static bool ValidGameId(std::string_view gameId);

  /// The advert list for the game `gameId` (its own advert left out): the
  /// placements "video" (skippable after kSkippableAfter seconds) and
  /// "rewardedVideo" (played to the end), each with every other game's creative.
  nlohmann::json Ads(std::string_view gameId, std::string_view base) const;
  /// The cross-promotion list: {"elements": [{"nameGame", "imageHorizontal",
  /// "imageVertical", "linkAndroid", "linkiOs", "linkWeb"}, ...]}, newest last.
  nlohmann::json CrossPromo(std::string_view base) const;

  const std::vector<Game>& games() const { return games_; }

 private:
  std::vector<Game> games_;
};

}  // namespace backend
