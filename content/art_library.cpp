/*
 * Loads two JSON manifests into plain tables at construction, then turns their picture paths and
 * sound names into sprites and clips on request. Bad manifest content becomes a line in the
 * caller's error list, and whatever was read before it is kept. The constructor hands that list to
 * both readers and also keeps a pointer to it, because the const lookups report there later, so
 * the list must outlive the library.
 */
#include "content/art_library.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/io/asset_root.h"
#include "engine/io/resources.h"
#include "engine/render/sprite.h"
#include "files/outside_file.h"

namespace content {

namespace {

constexpr const char* kArtManifest = "data/art_manifest.json";
constexpr const char* kSoundManifest = "data/sound_manifest.json";

// An empty result means an error has already been added, so callers simply return. A missing file
// is told apart from other read failures because only then does the hint about generating the art
// make sense.
std::optional<nlohmann::json> ReadManifest(const char* file, std::vector<std::string>& errors) {
  const files::FileRead read = files::ReadOutsideFile(engine::AssetRoot() / file, files::kMaxDataFileBytes);
  if (read.status == files::FileRead::Status::Missing) {
    errors.push_back(std::string(file) + ": cannot be read (has the art been generated into " +
                     engine::AssetRoot().string() + "?)");
    return std::nullopt;
  }
  if (!read.ok()) {
    errors.push_back(std::string(file) + ": cannot be read (it " + read.reason + ")");
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(read.bytes);
  } catch (const nlohmann::json::exception& e) {
    errors.push_back(std::string(file) + ": not valid JSON (" + e.what() + ")");
    return std::nullopt;
  }
}

// Needs four numbers; a shorter array makes at() throw, which ReadArt catches.
engine::Color ReadColor(const nlohmann::json& c) {
  return {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(), c.at(3).get<float>()};
}

FrameAnimation ReadFrames(const nlohmann::json& a) {
  return {a.at("frames").get<std::vector<std::string>>(), a.at("framesPerSecond").get<float>()};
}

}  // namespace

ArtLibrary::ArtLibrary(engine::Resources* resources, engine::AudioSystem* audio, std::vector<std::string>& errors)
    : resources_(resources), audio_(audio), errors_(&errors) {
  ReadArt(errors);
  ReadSounds(errors);
}

// Sections are read in order, and the first bad one ends the reading. If "heroes" is absent, the
// fruits stay but the places, power-ups, explosion and combos remain empty; the checks after the
// catch still run, so that one fault yields three messages.
void ArtLibrary::ReadArt(std::vector<std::string>& errors) {
  const auto manifest = ReadManifest(kArtManifest, errors);
  if (!manifest) return;
  try {
    for (const auto& f : manifest->at("fruits")) {
      FruitArt fruit;
      fruit.name = f.at("name").get<std::string>();
      fruit.sprite = f.at("sprite").get<std::string>();
      for (size_t i = 0; i < 2; ++i) {
        fruit.halves[i] = f.at("halves").at(i).get<std::string>();
        fruit.halfOffsets[i] = {f.at("halfOffsets").at(i).at(0).get<float>(), f.at("halfOffsets").at(i).at(1).get<float>()};
      }
      fruit.radius = f.at("radius").get<float>();
      fruit.splashColor = ReadColor(f.at("splashColor"));
      // Added only once every field has been read, so a fruit that throws halfway never enters the
      // list.
      fruits_.push_back(std::move(fruit));
    }
    for (const auto& h : manifest->at("heroes")) {
      const auto& anims = h.at("animations");
      heroes_.push_back({h.at("name").get<std::string>(), h.at("folder").get<std::string>(),
                         ReadColor(h.at("trailColor")), ReadFrames(anims.at("run")), ReadFrames(anims.at("jump")),
                         ReadFrames(anims.at("sit"))});
    }
    for (const auto& p : manifest->at("places"))
      places_.push_back({p.at("name").get<std::string>(), p.at("folder").get<std::string>(),
                         p.at("background").get<std::string>(), p.at("far").get<std::string>(),
                         p.at("bridgeUp").get<std::string>(), p.at("bridgeDown").get<std::string>(),
                         p.at("thumbnail").get<std::string>()});
    // Collected by name first, so the manifest may list power-ups in any order while powerups_
    // keeps the fixed order its accessor promises. A repeated name keeps its last entry, and other
    // names are ignored.
    std::map<std::string, PowerUpArt> byName;
    for (const auto& p : manifest->at("powerups"))
      byName[p.at("name").get<std::string>()] = {p.at("glow").get<std::string>(), p.at("title").get<std::string>(),
                                                 ReadColor(p.at("color"))};
    for (const char* name : {"freeze", "frenzy", "double"}) {
      // Caught by this function's own handler, so it ends up as an ordinary manifest error.
      if (!byName.count(name)) throw std::runtime_error(std::string("no power-up named ") + name);
      powerups_.push_back(byName[name]);
    }
    for (const auto& a : manifest->at("animations"))
      if (a.at("name") == "explosion") explosion_ = ReadFrames(a);
    for (const auto& c : manifest->at("combos")) combos_[c.at("hits").get<int>()] = c.at("sprite").get<std::string>();
  } catch (const std::exception& e) {
    errors.push_back(std::string(kArtManifest) + ": unexpected content (" + e.what() + ")");
  }
  if (explosion_.frames.empty()) errors.push_back(std::string(kArtManifest) + ": has no \"explosion\" animation");
  if (fruits_.size() < 6) errors.push_back(std::string(kArtManifest) + ": needs at least six fruits");
  if (heroes_.empty() || places_.empty())
    errors.push_back(std::string(kArtManifest) + ": needs at least one hero and one place");
}

void ArtLibrary::ReadSounds(std::vector<std::string>& errors) {
  const auto manifest = ReadManifest(kSoundManifest, errors);
  if (!manifest) return;
  try {
    for (const auto& s : manifest->at("sounds")) sounds_[s.at("name").get<std::string>()] = s.at("path").get<std::string>();
  } catch (const std::exception& e) {
    errors.push_back(std::string(kSoundManifest) + ": unexpected content (" + e.what() + ")");
  }
}

std::shared_ptr<engine::Sprite> ArtLibrary::Sprite(const std::string& path) const {
  if (!resources_) return nullptr;
  // Resources name assets by path without the extension.
  std::string error;
  // "sprites/bomb/bomb.png" is asked for as "sprites/bomb/bomb", with forward slashes on every
  // platform.
  auto sprite = resources_->Load<engine::Sprite>(std::filesystem::path(path).replace_extension().generic_string(), &error);
  if (!sprite) errors_->push_back(std::string(kArtManifest) + ": picture '" + path + "' cannot be loaded (" + error + ")");
  return sprite;
}

std::shared_ptr<engine::AudioClip> ArtLibrary::Clip(const std::string& name) const {
  auto it = sounds_.find(name);
  // Checked before the audio system, so an unknown name is reported even when no sound can be
  // played.
  if (it == sounds_.end()) {
    errors_->push_back(std::string(kSoundManifest) + ": has no sound '" + name + "'");
    return nullptr;
  }
  if (!audio_) return nullptr;
  // The reference points into the cache, so a successful load is stored and shared by later calls.
  // A failed one leaves null there, and the next request tries again.
  std::shared_ptr<engine::AudioClip>& clip = clips_[name];
  if (!clip) clip = audio_->LoadClip(engine::AssetRoot() / it->second, name);
  return clip;
}

}  // namespace content
