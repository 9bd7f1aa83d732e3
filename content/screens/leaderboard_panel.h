// The online leaderboard's pieces of the screens: the panel on a canvas of
// its own (above the screens, under the login dialog, which it may call up),
// with its title, the rows of the other players in a scrolling area, the
// player's own row pinned below them, the notices for an empty list and for
// connecting, and the close button; and the leaderboard button that home
// and game over carry. The button calls the leaderboard through
// ServiceButton's ButtonCall.
#pragma once

#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

class MyLeaderBoard;

namespace content {

class ArtLibrary;

/// The panel's scene content, handed to `board`, on the canvas it returns.
/// `localPictures`: the backend is the embedded one, whose avatars are packed files.
engine::SceneObject& BuildLeaderboardPanel(engine::Scene& scene, const ArtLibrary& art, MyLeaderBoard& board,
                                           bool localPictures);

/// LeaderboardButton, a round podium button at `position` from `anchor` of `parent`.
void AddLeaderboardButton(engine::SceneObject& parent, const ArtLibrary& art, engine::Vec2 anchor,
                          engine::Vec2 position);

}  // namespace content
