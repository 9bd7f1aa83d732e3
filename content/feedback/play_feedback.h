// The feedback of play, put together: the slashes' floating points (a fixed
// set of world numbers), the coins flying from the hero into the HUD's coin
// counter and the ghost that pulses out of the multiplier badge when the
// multiplier rises. The pieces' SlashPoints find the numbers in the scene.
#pragma once

namespace engine {
class Scene;
}

namespace content {

class ArtLibrary;
struct PlayHud;

void BuildPlayFeedback(engine::Scene& scene, const ArtLibrary& art, const PlayHud& hud);

}  // namespace content
