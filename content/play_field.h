// The play field, laid out for portrait 9:16 and fitted to any screen
// shape: the camera with its bomb shake, the content loader holding every
// hero (each with its tap input) and every place (a background with two
// drifting layers, and a piece on each of the two running lanes), the
// launch points and the three spawners, and the power-up display.
#pragma once

#include <vector>

namespace engine {
class SceneObject;
class Scene;
}  // namespace engine

class EffectUi;
class LoadGamePlay;
class PlayerControl;
class SpawnerManager;

namespace content {

class ArtLibrary;
struct EffectTemplates;
struct PieceTemplates;
struct Tuning;

struct PlayField {
  LoadGamePlay* loader = nullptr;
  std::vector<PlayerControl*> heroes;  // by character number
  EffectUi* effectUi = nullptr;
  std::vector<SpawnerManager*> spawners;  // fruit, bomb, item
};

PlayField BuildPlayField(engine::Scene& scene, const ArtLibrary& art, const Tuning& tuning,
                         const EffectTemplates& effects, const PieceTemplates& pieces);

}  // namespace content
