// The game's scene, as the engine's editor would have made it: the play
// field, the pieces and effects the pools copy, the game flow (event bus,
// game manager, clock), the screens and the service hub, all wired, with
// every tuning value read from the data files of the packed resources.
#pragma once

namespace engine {
class Scene;
}

void BuildGameScene(engine::Scene& scene);
