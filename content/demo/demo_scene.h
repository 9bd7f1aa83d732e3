// The engine's own demo scene, shown until the game's scene exists: shaded
// sprites (rotated, flipped, tinted, half transparent), a 3D text title,
// particles (fountains, and a trail behind an orbiting ball), a UI canvas
// with a button that counts taps, and an immediate-mode frame label.
#pragma once

namespace engine {
class Scene;
}

namespace demo {

void BuildDemoScene(engine::Scene& scene);

}  // namespace demo
