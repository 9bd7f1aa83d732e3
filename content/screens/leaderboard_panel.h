// The online leaderboard's pieces of the screens: the panel on a canvas of
// its own (above the screens, under the login dialog, which it may call up),
// with its title, the rows of the other players in a scrolling area, the
// player's own row pinned below them, the notices for an empty list, for
// connecting and for a board that cannot be reached (with its retry button),
// and the close button; and the leaderboard button that home
// and game over carry. The button calls the leaderboard through
// ServiceButton's ButtonCall.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

class MyLeaderBoard;

namespace content {

class ArtLibrary;

/// The panel's scene content, handed to `board`, on the canvas it returns.
/// `backend`: the services' game backend ("embedded", whose avatars are
/// packed files, or its http(s) address, the only origin rows fetch from).
engine::SceneObject& BuildLeaderboardPanel(engine::Scene& scene, const ArtLibrary& art, MyLeaderBoard& board,
                                           const std::string& backend);

/// LeaderboardButton, a round podium button at `position` from `anchor` of `parent`.
void AddLeaderboardButton(engine::SceneObject& parent, const ArtLibrary& art, engine::Vec2 anchor,
                          engine::Vec2 position);

}  // namespace content
