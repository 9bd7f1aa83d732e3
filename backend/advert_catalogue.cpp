/*
 * Reads the list of advertised games from the art manifest and answers two requests from it: the
 * adverts for one game, and the cross-promotion list. FromResources reads and parses the file, and
 * FromManifest checks the entries and builds the catalogue. Loading is all or nothing: the first
 * bad entry gives no catalogue and a reason. Ads and CrossPromo then only read the games, putting
 * the caller's base before each picture's path.
 */
#include "backend/advert_catalogue.h"

#include <cctype>

#include "files/outside_file.h"

namespace backend {
namespace {

// A missing key and a value that is not text both give an empty string, so the caller decides
// which fields are required.
std::string Text(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// No separator is added: "art/" and "a.png" give "art/a.png", but "art" would give "arta.png".
std::string Joined(std::string_view base, const std::string& path) { return std::string(base) + path; }

}  // namespace

std::optional<AdvertCatalogue> AdvertCatalogue::FromManifest(const nlohmann::json& manifest, std::string* error) {
  const auto fail = [error](std::string why) -> std::optional<AdvertCatalogue> {
    // The reason is optional: a caller that passes null still learns of the failure from the empty
    // result.
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const auto section = manifest.is_object() ? manifest.find("adverts") : manifest.end();
  if (!manifest.is_object() || section == manifest.end() || !section->is_array())
    return fail("the art manifest has no \"adverts\" list");
  AdvertCatalogue catalogue;
  for (const nlohmann::json& entry : *section) {
    if (!entry.is_object()) return fail("an advert entry is not an object");
    Game game;
    game.id = Text(entry, "id");
    game.nameGame = Text(entry, "nameGame");
    game.linkWeb = Text(entry, "linkWeb");
    game.linkAndroid = Text(entry, "linkAndroid");
    game.linkiOs = Text(entry, "linkiOs");
    game.imageHorizontal = Text(entry, "imageHorizontal");
    game.imageVertical = Text(entry, "imageVertical");
    const auto frames = entry.find("frames");
    if (frames != entry.end() && frames->is_array())
      for (const nlohmann::json& frame : *frames)
        if (frame.is_string()) game.frames.push_back(frame.get<std::string>());
    // A number written as text is not converted: a frameRate of "12" in quotes gives the fallback
    // 0, which the check below refuses.
    const auto number = [&entry](const char* key, float fallback) {
      const auto it = entry.find(key);
      return it != entry.end() && it->is_number() ? it->get<float>() : fallback;
    };
    game.frameRate = number("frameRate", 0);
    game.duration = number("duration", 0);
    // Only these fields are required. Names, links and the two promotion images may be empty, and
    // frames that are not text have already been dropped, so a list holding nothing else counts as
    // empty.
    if (!ValidGameId(game.id) || game.frames.empty() || game.frameRate <= 0 || game.duration <= 0)
      return fail("the advert entry '" + game.id + "' lacks its id, frames, frame rate or duration");
    catalogue.games_.push_back(std::move(game));
  }
  return catalogue;
}

std::optional<AdvertCatalogue> AdvertCatalogue::FromResources(const std::filesystem::path& resources,
                                                              std::string* error) {
  const std::filesystem::path file = resources / "data" / "art_manifest.json";
  const files::FileRead read = files::ReadOutsideFile(file, files::kMaxDataFileBytes);
  if (!read.ok()) {
    if (error) *error = "cannot read " + file.string() + " (it " + read.reason + ")";
    return std::nullopt;
  }
  // With exceptions turned off, a syntax error gives a discarded value, which is tested next.
  const nlohmann::json manifest = nlohmann::json::parse(read.bytes, nullptr, false);
  if (manifest.is_discarded()) {
    if (error) *error = file.string() + " is not valid JSON";
    return std::nullopt;
  }
  return FromManifest(manifest, error);
}

// Accepts 1 to 64 letters, digits, '-', '_' or '.': "lane-2" passes, "a/b" does not. The
// characters are read as unsigned because std::isalnum is undefined for negative values.
bool AdvertCatalogue::ValidGameId(std::string_view gameId) {
  if (gameId.empty() || gameId.size() > 64) return false;
  for (unsigned char c : gameId)
    if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
  return true;
}

nlohmann::json AdvertCatalogue::Ads(std::string_view gameId, std::string_view base) const {
  nlohmann::json video = nlohmann::json::array(), rewarded = nlohmann::json::array();
  for (const Game& game : games_) {
    // A game is not shown its own advert: with games a and b, a request from a gets only b. An id
    // not in the catalogue gets them all.
    if (game.id == gameId) continue;
    nlohmann::json pictures = nlohmann::json::array();
    for (const std::string& frame : game.frames) pictures.push_back(Joined(base, frame));
    nlohmann::json creative = {{"id", game.id},
                               {"pictures", std::move(pictures)},
                               {"frameRate", game.frameRate},
                               {"duration", game.duration},
                               {"link", game.linkWeb}};
    // The rewarded list takes its copy before the skip time is added, so only the video adverts
    // carry skippableAfter. Swapping these lines would make rewarded adverts skippable too.
    rewarded.push_back(creative);
    creative["skippableAfter"] = kSkippableAfter;
    video.push_back(std::move(creative));
  }
  return {{"placements", {{"video", std::move(video)}, {"rewardedVideo", std::move(rewarded)}}}};
}

// Takes no game id, so every game is listed, the one that asks included.
nlohmann::json AdvertCatalogue::CrossPromo(std::string_view base) const {
  nlohmann::json elements = nlohmann::json::array();
  for (const Game& game : games_)
    elements.push_back({{"nameGame", game.nameGame},
                        {"imageHorizontal", Joined(base, game.imageHorizontal)},
                        {"imageVertical", Joined(base, game.imageVertical)},
                        {"linkAndroid", game.linkAndroid},
                        {"linkiOs", game.linkiOs},
                        {"linkWeb", game.linkWeb}});
  return {{"elements", std::move(elements)}};
}

}  // namespace backend
