// The 3-2-1 after a resume, on the play HUD: a large number in the middle
// of the play field, with the countdown that ends in the screen manager's
// ResumePlay. It takes no pointer: the pause button above it stays usable.
#pragma once

namespace engine {
class SceneObject;
}

class ResumeCountdown;
class UiManager;

namespace content {

class ArtLibrary;

ResumeCountdown& BuildResumeCountdown(engine::SceneObject& hud, const ArtLibrary& art, UiManager& screens);

}  // namespace content
