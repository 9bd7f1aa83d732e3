// The shade over the screen beside the play field while a game shows: on a
// screen of another shape than the field, the place's backdrop fills the
// margins, and the shade sets it back so that the field's edges read as
// the edges of play. The field is the reference rectangle of the screens'
// canvas (1080 x 1920 units, centred), since both have the phone's shape.
#pragma once

namespace engine {
class SceneObject;
}

namespace content {

/// Puts the shade under everything else of `hud` (a full-screen UI object).
void BuildFieldMargins(engine::SceneObject& hud);

}  // namespace content
