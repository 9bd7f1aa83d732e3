// The generated art and sound as the scene uses them: the art manifest
// (data/art_manifest.json: the fruits with their halves, radii and splash
// colours, the heroes, places, power-ups, explosion frames and combo
// pictures) and the sound manifest (data/sound_manifest.json), with sprites
// and clips loaded through the engine's packed resources and audio system.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {
class AudioClip;
class AudioSystem;
class Resources;
}  // namespace engine

namespace content {

struct FruitArt {
  std::string name;
  std::string sprite;
  std::array<std::string, 2> halves;
  std::array<engine::Vec2, 2> halfOffsets{};  // from the whole fruit's pivot, world units
  float radius = 0.45f;
  engine::Color splashColor = engine::Color::White();
};

struct FrameAnimation {
  std::vector<std::string> frames;
  float framesPerSecond = 10;
};

struct HeroArt {
  std::string name;
  std::string folder;
  engine::Color trailColor = engine::Color::White();
  FrameAnimation run, jump, sit;
};

struct PlaceArt {
  std::string name;
  std::string folder;
  std::string background, far, bridgeUp, bridgeDown;
  std::string thumbnail;  // the small picture the shop shows
};

struct PowerUpArt {
  std::string glow, title;
  engine::Color color = engine::Color::White();
};

class ArtLibrary {
 public:
  /// Reads both manifests; problems are added to `errors`. Either service
  /// may be missing (no sprites, or no sounds, are loaded then).
  ArtLibrary(engine::Resources* resources, engine::AudioSystem* audio, std::vector<std::string>& errors);

  /// A picture by its manifest path ("sprites/bomb/bomb.png") from the packed
  /// resources, which give it the manifest's pivot and scale; null (logged)
  /// when it cannot be loaded.
  std::shared_ptr<engine::Sprite> Sprite(const std::string& path) const;
  /// A sound by its manifest name ("crunch_0"); null with an error when unknown.
  std::shared_ptr<engine::AudioClip> Clip(const std::string& name) const;

  const std::vector<FruitArt>& fruits() const { return fruits_; }
  const std::vector<HeroArt>& heroes() const { return heroes_; }
  const std::vector<PlaceArt>& places() const { return places_; }
  /// Freeze, frenzy and double score, in that order.
  const std::vector<PowerUpArt>& powerups() const { return powerups_; }
  const FrameAnimation& explosion() const { return explosion_; }
  /// Combo pictures by the fruits a jump must slash.
  const std::map<int, std::string>& comboPictures() const { return combos_; }

 private:
  void ReadArt(std::vector<std::string>& errors);
  void ReadSounds(std::vector<std::string>& errors);

  engine::Resources* resources_;
  engine::AudioSystem* audio_;
  std::map<std::string, std::string> sounds_;  // name to path
  mutable std::map<std::string, std::shared_ptr<engine::AudioClip>> clips_;
  std::vector<FruitArt> fruits_;
  std::vector<HeroArt> heroes_;
  std::vector<PlaceArt> places_;
  std::vector<PowerUpArt> powerups_;
  FrameAnimation explosion_;
  std::map<int, std::string> combos_;
  mutable std::vector<std::string>* errors_;
};

}  // namespace content
