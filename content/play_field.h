// The play field in portrait 9:16: the camera with its bomb shake, the
// content loader holding the hero and the place (background and the two
// lanes with their running animators), the launch points and the three
// spawners, the tap input and the power-up display.
#pragma once

#include <vector>

namespace engine {
class SceneObject;
class Scene;
}  // namespace engine

class EffectUi;
class InputControl;
class LoadGamePlay;
class PlayerControl;
class SpawnnerManager;

namespace content {

class ArtLibrary;
struct EffectTemplates;
struct PieceTemplates;
struct Tuning;

struct PlayField {
  LoadGamePlay* loader = nullptr;
  PlayerControl* hero = nullptr;
  InputControl* input = nullptr;
  EffectUi* effectUi = nullptr;
  std::vector<SpawnnerManager*> spawners;  // fruit, bomb, item
};

PlayField BuildPlayField(engine::Scene& scene, const ArtLibrary& art, const Tuning& tuning,
                         const EffectTemplates& effects, const PieceTemplates& pieces);

}  // namespace content
