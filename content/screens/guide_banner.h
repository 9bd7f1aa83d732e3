// The first-game guide's banner on the play HUD: a dark plate across the
// bottom of the play field, under the lower lane, where no piece is slashed
// and the hero never stands, with the hint in two lines.
#pragma once

namespace engine {
class SceneObject;
}

class FirstGameGuide;

namespace content {

class ArtLibrary;

FirstGameGuide& BuildGuideBanner(engine::SceneObject& hud, const ArtLibrary& art);

}  // namespace content
