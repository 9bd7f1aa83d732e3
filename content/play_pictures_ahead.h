// Has the pictures a game shows first decoded on the picture worker while
// home is up (the chosen place's skyline and bridges, the chosen hero's
// frames), so that pressing PLAY finds their pixels ready instead of
// decoding them in the frame that shows them. It asks once home has been up
// a moment (the first frames and a run of one frame have other work), and
// again when the shop's choice changes, and holds what it asked for so that
// the asset cache keeps those textures until the game loads them. Effect
// pictures are left to their frames: each decodes in a few milliseconds, and
// holding them all decoded would cost home some 18 MB. Runs without a
// picture worker (plain headless runs) hold and ask nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class SceneObject;
struct Sprite;
}  // namespace engine

namespace content {

class ArtLibrary;

class PlayPicturesAhead : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// Picture paths (as the art manifest names them) of each place and each hero, by index.
  std::vector<std::vector<std::string>> placePictures;
  std::vector<std::vector<std::string>> heroPictures;
  /// Seconds of the run before the first ask.
  double askAfter = 0.5;

 protected:
  void Update() override;

 private:
  void Ask(const std::vector<std::string>& paths);

  int askedPlace_ = -1;
  int askedHero_ = -1;
  std::vector<std::shared_ptr<engine::Sprite>> held_;
};

/// Puts one on `home`, listing the art's places and heroes.
void AddPlayPicturesAhead(engine::SceneObject& home, const ArtLibrary& art);

}  // namespace content
